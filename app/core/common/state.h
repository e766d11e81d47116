#pragma once

#include "core/common/lifetime.h"

#include <concepts>

namespace ondrel {

/// Something that happens, told at once and in order to every listener. This is our signal: it needs no moc, and a
/// subscription ends with its owner. A listener may leave out the arguments.
template <class... Args>
class Stream {
public:
    Stream() = default;
    Q_DISABLE_COPY_MOVE(Stream)

    template <class Handler>
    void listen(const QObject* owner, Handler handler) const
    {
        std::erase_if(m_listeners, [](const auto& listener) { return listener->owner->ended; });
        auto listener = std::make_shared<Listener>(Listener{detail::lifeOf(owner), {}});
        if constexpr (std::invocable<Handler&, const Args&...>)
            listener->handle = std::move(handler);
        else
            listener->handle = [handler = std::move(handler)](const Args&...) mutable { handler(); };
        m_listeners.push_back(std::move(listener));
    }

    /// Ends the subscriptions of `owner` before the owner itself ends.
    void forget(const QObject* owner) const
    {
        const auto life = detail::lifeOf(owner);
        for (const auto& listener : m_listeners)
            listener->forgotten |= listener->owner == life;
        std::erase_if(m_listeners, [](const auto& listener) { return listener->forgotten; });
    }

    void publish(const Args&... args) const
    {
        // A listener may subscribe, unsubscribe or destroy the stream.
        const auto listeners = m_listeners;
        for (const auto& listener : listeners)
            if (!listener->owner->ended && !listener->forgotten)
                listener->handle(args...);
    }

private:
    struct Listener {
        std::shared_ptr<detail::Life> owner;
        std::function<void(const Args&...)> handle;
        bool forgotten = false;
    };

    mutable std::vector<std::shared_ptr<Listener>> m_listeners;
};

/// A value that can be watched. Hand out a `const State&` where only the holder may set it.
template <class T>
class State {
public:
    State() = default;
    explicit State(T initial) : m_value(std::move(initial)) {}

    const T& get() const { return m_value; }
    const T* operator->() const { return &m_value; }

    /// Tells the watchers, unless `T` can be compared and the value is the same.
    void set(T value)
    {
        if constexpr (std::equality_comparable<T>) {
            if (value == m_value)
                return;
        }
        m_value = std::move(value);
        m_changes.publish(m_value);
    }

    /// Sets an edited copy of the value.
    template <class Edit>
    void update(Edit edit)
    {
        T value = m_value;
        edit(value);
        set(std::move(value));
    }

    /// Calls `handler` now and after every change.
    template <class Handler>
    void watch(const QObject* owner, Handler handler) const
    {
        m_changes.listen(owner, handler);
        if constexpr (std::invocable<Handler&, const T&>)
            handler(m_value);
        else
            handler();
    }

    /// Calls `handler` after every change.
    template <class Handler>
    void listen(const QObject* owner, Handler handler) const
    {
        m_changes.listen(owner, std::move(handler));
    }

    void forget(const QObject* owner) const { m_changes.forget(owner); }

private:
    T m_value{};
    Stream<T> m_changes;
};

} // namespace ondrel
