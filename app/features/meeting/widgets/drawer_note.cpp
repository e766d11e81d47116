/*
 * Paints an icon over one line of text, or lets a spinner child show instead. The two show methods
 * only set state and ask for a repaint; the spinner's visibility decides which form is drawn.
 */
#include "features/meeting/widgets/drawer_note.h"

#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/theme/palette.h"

namespace ondrel {

namespace {

namespace look = palette::drawerNote;

constexpr int iconSize = 48;
constexpr int textGap = 12;
constexpr TextStyle noteStyle{14, look::text};

} // namespace

DrawerNote::DrawerNote() : m_spinner(new Spinner(28, look::spinner))
{
    setMinimumHeight(150);
    Column{Stretch{}, Centered{m_spinner}, Stretch{}}.attachTo(this);
    m_spinner->hide();
}

void DrawerNote::showNote(const QString& icon, const QString& text)
{
    m_icon = icon;
    // The accessible name is also where the text is stored: paintEvent draws it from there.
    setAccessibleName(text);
    m_spinner->hide();
    update();
}

void DrawerNote::showWaiting()
{
    m_icon.clear();
    setAccessibleName({});
    m_spinner->show();
    update();
}

void DrawerNote::paintEvent(QPaintEvent*)
{
    if (m_spinner->isVisible())
        return;
    SmoothPainter painter(this);
    const int textHeight = lineHeight(noteStyle);
    // Centres icon, gap and text as one block: 150 px high with a 20 px line, the icon starts at
    // (150 - 48 - 12 - 20) / 2 = 35.
    const double top = (height() - iconSize - textGap - textHeight) / 2.0;
    paintIcon(painter, QRectF(width() / 2.0 - iconSize / 2.0, top, iconSize, iconSize), m_icon, look::icon);
    paintText(painter, QRectF(0, top + iconSize + textGap, width(), textHeight), accessibleName(), noteStyle,
              Qt::AlignHCenter);
}

} // namespace ondrel
