/*
 * Follows presses, moves and releases on a list's viewport through an event filter and turns them
 * into one shifted row. A press records where it began and on which row, a move past the slop
 * drags that row, and the release either snaps it open or closes it and perhaps publishes a tap.
 * One key and one offset serve the whole list, so there can be only one shifted row. While a row
 * is open, a second filter on the application closes it for presses on other widgets.
 */
#include "shared/widgets/slidable_item.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>

namespace ondrel {

namespace {

/// As far as a press may stray and still be a tap on the list.
constexpr int slop = 12;
constexpr int openThreshold = 65;

class Dismisser : public QObject {
public:
    Dismisser(SlidableItem* rows, QWidget* viewport) : QObject(rows), m_rows(rows), m_viewport(viewport) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Presses on the viewport are left to SlidableItem::press, which must still see the row as
        // open to tell a tap on its actions from one elsewhere.
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && watched != m_viewport)
            m_rows->close();
        return false;
    }

private:
    SlidableItem* m_rows;
    QWidget* m_viewport;
};

} // namespace

SlidableItem::SlidableItem(ListView* list, std::function<QString(int)> keyOf)
    : m_list(list),
      m_keyOf(std::move(keyOf)),
      m_offset(list->viewport()),
      m_dismisser(new Dismisser(this, list->viewport()))
{
    list->viewport()->installEventFilter(this);
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { close(); });
}

void SlidableItem::close()
{
    m_offset.animateTo(0, 200ms);
    // m_key stays as it is, so the row keeps its shift while it glides back.
    qApp->removeEventFilter(m_dismisser);
}

QString SlidableItem::keyAt(QPoint place) const
{
    const int row = m_list->rowAt(place);
    return row < 0 ? QString() : m_keyOf(row);
}

bool SlidableItem::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // The second press of a quick pair arrives as a double click and has to start a gesture too.
    case QEvent::MouseButtonDblClick: return press(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: move(static_cast<QMouseEvent*>(event)->pos()); break;
    case QEvent::MouseButtonRelease: release(static_cast<QMouseEvent*>(event)->pos()); break;
    case QEvent::Wheel:
    case QEvent::Hide:
    case QEvent::ContextMenu:
        m_press.reset();
        close();
        break;
    default: break;
    }
    return false;
}

bool SlidableItem::press(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return false;
    const bool wasOpen = isOpen();
    const QString key = keyAt(event.pos());
    const bool onOpenRow = wasOpen && key == m_key;
    const bool onActions = onOpenRow && event.pos().x() >= m_list->viewport()->width() - actionsWidth;
    // An open row is dragged on from where it rests, any other from 0. In a viewport 800 wide the
    // actions begin at x = 605.
    m_press = Press{event.pos(), key, onOpenRow ? m_offset.target() : 0, onActions};
    if (!onOpenRow)
        close();
    // True keeps the press from the list, even when it lands on the open row itself.
    return wasOpen;
}

void SlidableItem::move(QPoint place)
{
    if (!m_press || m_press->key.isEmpty())
        return;
    const QPoint moved = place - m_press->place;
    // A drag must be more sideways than upright: (-20, 5) starts one, (-20, 25) does not. Once
    // started, it goes on whatever the direction.
    if (!m_press->dragging && std::abs(moved.x()) <= std::max(slop, std::abs(moved.y())))
        return;
    m_press->dragging = true;
    m_key = m_press->key;
    m_offset.jumpTo(std::clamp<double>(m_press->offset + moved.x(), -actionsWidth, 0));
}

void SlidableItem::release(QPoint place)
{
    const std::optional<Press> press = std::exchange(m_press, std::nullopt);
    if (!press)
        return;
    // Dragging an open row right by 100 leaves it at -95 and it opens again; by 140 leaves it at
    // -55 and it closes.
    if (press->dragging && m_offset.value() < -openThreshold) {
        m_offset.animateTo(-actionsWidth, 200ms);
        qApp->installEventFilter(m_dismisser);
        return;
    }
    close();
    // The release must be on the row that was pressed, found by key since the list may have been
    // reordered meanwhile.
    if (press->onActions && !press->dragging && keyAt(place) == press->key)
        actionTapped.publish(m_list->rowAt(place), press->place);
}

} // namespace ondrel
