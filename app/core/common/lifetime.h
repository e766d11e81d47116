#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

// Coroutines and subscriptions are tied to a QObject, their owner. All of it belongs to the UI thread. They end before
// the owner's members are destroyed when it ends by `dispose`, `deleteLater` or its parent's end, never by a plain
// `delete`, which runs its destructors first. Builds with assertions abort when an owner reaches its end that way, or
// as a member or a local, with coroutines still bound to it.

namespace ondrel {

namespace detail {

struct Frame;

struct Life {
    bool ended = false;
    std::vector<std::shared_ptr<Frame>> frames;
    /// The owner's type as the latest coroutine bound to it saw it, to name it when it ends wrongly.
    const std::type_info* type = nullptr;
};

std::shared_ptr<Life> lifeOf(const QObject* owner);

} // namespace detail

/// Ends the coroutines now bound to `owner`. Its subscriptions stay, and it can start new coroutines.
void cancelTasks(const QObject* owner);

/// Ends the coroutines and subscriptions of `object` and of its descendants at once, before any of their members go.
/// A parent's end and `deleteLater` do this by themselves.
void endLife(const QObject* object);

/// `delete`, after `endLife`. Null does nothing.
void deleteNow(QObject* object);

/// Ends the coroutines and subscriptions of `object` and of its descendants at once, and deletes it later.
/// Safe to call from the object's own handlers.
void dispose(QObject* object);

/// Runs an action when its scope ends in any way, cancellation included, unless the owner is gone by then:
///     const Finally idle(this, [this] { m_busy = false; });
class [[nodiscard]] Finally {
public:
    Finally(const QObject* owner, std::function<void()> action);
    ~Finally();
    Q_DISABLE_COPY_MOVE(Finally)

private:
    std::shared_ptr<detail::Life> m_life;
    std::function<void()> m_action;
};

} // namespace ondrel
