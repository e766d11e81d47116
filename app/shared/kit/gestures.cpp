/*
 * Recognises gestures on a widget from outside, with event filters that are children of the widget
 * and so live as long as it does. Both filters remember where the press began, give up once the
 * pointer strays more than 6 pixels, and use a timer to decide. A long press fires while the
 * button is down; a single tap waits after the release until no second click can claim it.
 */
#include "shared/kit/gestures.h"

#include "core/common/clock.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace ondrel {

namespace {

class LongPress : public QObject {
public:
    LongPress(QWidget* widget, std::function<void(QPoint)> handler) : QObject(widget), m_handler(std::move(handler))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        // Right click and menu key both arrive as this event. It is taken here, so the widget
        // opens no menu of its own.
        case QEvent::ContextMenu:
            m_handler(static_cast<QContextMenuEvent*>(event)->pos());
            event->accept();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_start = static_cast<QMouseEvent*>(event)->pos();
            m_fired = false;
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                m_hold.once(500ms);
            return false;
        case QEvent::MouseMove:
            // The distance is the sum of both axes: a move by 4 and 3 makes 7 and ends the hold.
            if ((static_cast<QMouseEvent*>(event)->pos() - m_start).manhattanLength() > 6)
                m_hold.stop();
            return false;
        // After a hold that fired, the widget has already had its release, so the real one is
        // swallowed, once.
        case QEvent::MouseButtonRelease: m_hold.stop(); return std::exchange(m_fired, false);
        case QEvent::Hide:
        case QEvent::Leave: m_hold.stop(); return false;
        default: return false;
        }
    }

private:
    void fire()
    {
        // A child that took the press keeps the release to itself.
        if (!QGuiApplication::mouseButtons().testFlag(Qt::LeftButton))
            return;
        const QPointF outside(-10000, -10000);
        QMouseEvent release(QEvent::MouseButtonRelease, outside, outside, Qt::LeftButton, {}, {});
        // The release passes through this very filter, so `m_fired` may be set only afterwards;
        // set before, it would make the filter swallow the event and leave the widget pressed.
        QCoreApplication::sendEvent(parent(), &release);
        m_fired = true;
        m_handler(m_start);
    }

    std::function<void(QPoint)> m_handler;
    Timer m_hold{[this] { fire(); }};
    QPoint m_start;
    bool m_fired = false;
};

class Taps : public QObject {
public:
    Taps(QWidget* widget, std::function<void()> onTap, std::function<void(QPoint)> onDoubleTap)
        : QObject(widget), m_single(std::move(onTap)), m_onDoubleTap(std::move(onDoubleTap))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto* mouse = dynamic_cast<QMouseEvent*>(event);
        // A move reports no button, so it is let through ahead of the check for the left one.
        if (!mouse || (event->type() != QEvent::MouseMove && mouse->button() != Qt::LeftButton))
            return false;
        if (m_start && (mouse->pos() - *m_start).manhattanLength() > 6)
            m_start.reset();
        // A second click within 250 ms of the release finds the timer running and cancels the
        // single tap. A later one that Qt still reports as a double click counts as a new press.
        if (event->type() == QEvent::MouseButtonDblClick && m_single.isActive()) {
            m_single.stop();
            m_onDoubleTap(mouse->pos());
        } else if (mouse->isBeginEvent() || event->type() == QEvent::MouseButtonDblClick) {
            m_start = mouse->pos();
        } else if (mouse->isEndEvent() && std::exchange(m_start, std::nullopt)) {
            m_single.once(250ms);
        }
        return false;
    }

private:
    Timer m_single;
    std::function<void(QPoint)> m_onDoubleTap;
    std::optional<QPoint> m_start;
};

} // namespace

void onLongPress(QWidget* widget, std::function<void(QPoint)> handler)
{
    new LongPress(widget, std::move(handler));
}

void onTapOrDoubleTap(QWidget* widget, std::function<void()> onTap, std::function<void(QPoint)> onDoubleTap)
{
    new Taps(widget, std::move(onTap), std::move(onDoubleTap));
}

} // namespace ondrel
