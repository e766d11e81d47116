/*
 * Floats a card above an anchor widget and closes it again on the user's next step elsewhere.
 * `isOpen` is the only switch: the constructor listens to it, and `setOpen` moves the card to the
 * page, places it and starts an application-wide event filter. That filter sets `isOpen` back to
 * false on a press elsewhere, on Esc or when the anchor hides, and places the card anew when
 * something around the anchor moves.
 */
#include "features/message/input/tool_popover.h"

#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/navigation/layer.h"
#include "shared/theme/palette.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace ondrel {

namespace {

constexpr int lift = 8;
/// Room for the shadow; below the card it stops at the tools, which must stay within reach.
constexpr QMargins rim(24, 24, 24, lift);
constexpr double radius = 12;

/// The whole page around a widget, so that panes do not clip the card and dialogs lie over it.
QWidget* pageOf(QWidget* widget)
{
    QWidget* page = widget->window();
    // The loop keeps its last hit: of nested layers the outermost wins, and without any the window
    // stays.
    for (Layer* layer = ancestorOf<Layer>(widget); layer; layer = ancestorOf<Layer>(layer->parentWidget()))
        page = layer;
    return page;
}

} // namespace

ToolPopover::ToolPopover(QWidget* anchor, QSize cardSize) : QWidget(anchor), m_anchor(anchor)
{
    hide();
    // Once opened, the card is a child of the page and no longer of the anchor, so Qt's ownership
    // alone would let it outlive the tool.
    connect(anchor, &QObject::destroyed, this, [this] { deleteNow(this); });
    setAttribute(Qt::WA_NoMousePropagation);
    setFixedSize(cardSize.grownBy(rim));
    setContentsMargins(rim);
    isOpen.listen(this, [this](bool open) { setOpen(open); });
}

void ToolPopover::setOpen(bool open)
{
    if (open) {
        // Must come first: `place` measures against the new parent, and `setParent` hides the
        // widget, so `show` has to follow.
        setParent(pageOf(m_anchor));
        place();
        show();
        raise();
        QCoreApplication::instance()->installEventFilter(this);
    } else {
        hide();
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

void ToolPopover::place()
{
    const QPoint corner = m_anchor->mapTo(parentWidget(), QPoint());
    // For a 300 x 200 card over a tool at (100, 600) the widget is 348 x 232 and goes to (76,
    // 368). The card then starts at x = 100 and ends at y = 592, 8 px above the tool. Near the
    // right edge it shifts left, and it never starts above the page.
    move(std::min(corner.x() - rim.left(), parentWidget()->width() - width()), std::max(0, corner.y() - height()));
}

bool ToolPopover::isElsewhereOnPage(const QWidget* widget) const
{
    return parentWidget()->isAncestorOf(widget) && !isAncestorOf(widget) && widget != m_anchor;
}

bool ToolPopover::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees every object of the application, so this test is what makes the cast below
    // valid.
    if (!watched->isWidgetType() || !m_anchor)
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        if (widget->isAncestorOf(m_anchor))
            place();
        return false;
    case QEvent::Hide:
        if (widget == m_anchor)
            isOpen.set(false);
        return false;
    case QEvent::MouseButtonPress:
        if (isElsewhereOnPage(widget))
            isOpen.set(false);
        return false;
    case QEvent::KeyPress:
        // Esc counts only for a widget on this page; it is then swallowed, so that the page does
        // not act on it too.
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape || !parentWidget()->isAncestorOf(widget))
            return false;
        isOpen.set(false);
        return true;
    default: return false;
    }
}

void ToolPopover::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    paintShadow(painter, contentsRect(), radius, 14, palette::toolPopover::shadow);
    fillRounded(painter, contentsRect(), radius, colors::menu);
    strokeRounded(painter, contentsRect(), radius, colors::outline.faded(0.6));
}

} // namespace ondrel
