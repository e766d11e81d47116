/*
 * Turns a `TextField` into a search bar with a painted background and a hint of its own. The
 * editor's placeholder is kept empty, and `paintEvent` draws the hint from the editor's accessible
 * name instead. While the field has focus it filters the whole application's events, to give up
 * the focus on a click elsewhere.
 */
#include "shared/widgets/search_bar_widget.h"

#include "shared/kit/paint.h"
#include "shared/theme/palette.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>

namespace ondrel {

namespace {

using palette::searchBarWidget::ink;
constexpr int inset = 16;

} // namespace

SearchBarWidget::SearchBarWidget(const QString& hintText, SearchBarOptions options)
    : TextField(hintText, {.radius = 8, .style = {13, ink}, .fill = colors::none}), m_bar(std::move(options))
{
    editor()->setPlaceholderText({});
    layout()->setContentsMargins(inset - 2, 0, m_bar.onSearch ? 6 : inset, 0);
    // The button and Enter share one action; without it neither is set up and the right margin
    // stays at the full inset.
    if (m_bar.onSearch) {
        addTrailing(
            new IconButton("assets/images/contacts/sousuo_button.png", "搜索", m_bar.onSearch, 24, colors::none));
        submitted.listen(this, m_bar.onSearch);
    }
    // The hint depends on whether there is text, so the whole bar is repainted and not just the
    // editor.
    changed.listen(this, [this] { update(); });
    focusChanged.listen(this, [this](bool focused) {
        // Clicks elsewhere matter only while there is a caret to take away.
        if (focused)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    });
}

void SearchBarWidget::setHint(const QString& hint)
{
    TextField::setHint(hint);
    editor()->setPlaceholderText({});
    update();
}

bool SearchBarWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The application-wide filter also brings in other objects' events; only the editor's are
    // passed to the base class.
    if (watched == editor())
        return TextField::eventFilter(watched, event);
    // The position goes through global coordinates because the pressed widget may be any in the
    // application. The event is not consumed, so the click still reaches its target.
    if (event->type() == QEvent::MouseButtonPress &&
        !rect().contains(mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint())))
        parentWidget()->setFocus();
    return false;
}

void SearchBarWidget::keyPressEvent(QKeyEvent* event)
{
    // With nothing to empty, Esc is left unaccepted and passes on to the parent.
    event->setAccepted(event->key() == Qt::Key_Escape && !text().isEmpty());
    if (event->isAccepted())
        setText({});
}

void SearchBarWidget::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    paintAsset(painter, rect(),
               m_bar.useContactsIcon ? "assets/images/contacts/search.png" : "assets/images/default/search_bg.png",
               Qt::IgnoreAspectRatio);
    paintFocusRim(painter);
    if (hasFocus() || !text().isEmpty())
        return;

    constexpr int iconSide = 14, gap = 8;
    const TextStyle style{13, ink.faded(0.6)};
    const QString hint = editor()->accessibleName();
    // Centres icon, gap and hint as one block: in a width of 300 a hint of 78 gives (300 - 14 - 8
    // - 78) / 2 = 100, and the text starts at 122.
    const int left = m_bar.centerHint ? (width() - iconSide - gap - textWidth(hint, style)) / 2 : inset;
    paintIcon(painter, QRect(left, (height() - iconSide) / 2, iconSide, iconSide), "assets/icons/common/search.png",
              style.color);
    paintText(painter, rect().adjusted(left + iconSide + gap, 0, 0, 0), hint, style);
}

} // namespace ondrel
