#pragma once

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTimer>

namespace ondrel {

/// Calls back once, after the first frame in which a `List` that `accepts` has painted rows.
template <class List>
class PaintWatch : public QObject {
public:
    PaintWatch(std::function<bool(const List&)> accepts, std::function<void()> painted)
        : m_accepts(std::move(accepts)), m_painted(std::move(painted))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* list = event->type() == QEvent::Paint ? dynamic_cast<List*>(watched->parent()) : nullptr;
        if (list && watched == list->viewport() && m_accepts(*list)) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, m_painted);
        }
        return false;
    }

private:
    std::function<bool(const List&)> m_accepts;
    std::function<void()> m_painted;
};

} // namespace ondrel
