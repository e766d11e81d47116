#pragma once

#include "core/common/error.h"
#include "core/common/lifetime.h"

#include <QScopeGuard>

#include <atomic>
#include <chrono>
#include <coroutine>
#include <optional>
#include <stdexcept>
#include <variant>

namespace ondrel {

template <class T = void>
class Task;

namespace detail {

/// What a task and everybody who awaits it share.
struct Result {
    enum class Status { Pending, Done, Cancelled };

    ~Result();
    void settle(Status outcome);
    /// `settle`, but the last waiter to resume is returned rather than resumed, so that a chain of awaits resumes in
    /// turn rather than each inside the one before, however long it is.
    std::coroutine_handle<> settleAndPass(Status outcome);
    /// Somebody still waits for the outcome: a coroutine with an owner, directly or through coroutines without one.
    /// Also true while nobody has awaited it yet.
    bool isAwaited() const;

    Status status = Status::Pending;
    std::exception_ptr error;
    bool errorSeen = false;
    std::vector<std::shared_ptr<Frame>> waiters;
};

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
struct ResultOf : Result {
    T take()
    {
        if (error) {
            errorSeen = true;
            std::rethrow_exception(error);
        }
        if constexpr (std::is_copy_constructible_v<T>)
            return *value;
        else if constexpr (!std::is_void_v<T>)
            return std::move(*value);
    }

    std::optional<Stored<T>> value;
};

/// A running or suspended coroutine.
struct Frame {
    void resume();
    /// What to resume for it, for whoever resumes it; marks it running. Null when it is gone.
    std::coroutine_handle<> toResume();
    void cancel();
    void destroy();

    std::coroutine_handle<> handle;
    bool running = true;
    bool cancelled = false;
    /// It has an owner, so it lives only as long as that.
    bool bound = false;
    /// Its own outcome.
    std::weak_ptr<Result> result;
};

struct BindTo {
    const QObject* owner;
};

struct AskAwaited {};

class PromiseBase {
public:
    struct Finish : std::suspend_always {
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) const noexcept { return promise->finish(); }
        PromiseBase* promise;
    };

    template <class T>
    struct Await {
        bool await_ready() const { return result->status == Result::Status::Done && !promise->m_frame->cancelled; }
        void await_suspend(std::coroutine_handle<>) const { promise->suspendOn(*result); }
        T await_resume() const { return result->take(); }

        PromiseBase* promise;
        std::shared_ptr<ResultOf<T>> result;
    };

    std::suspend_never initial_suspend() const noexcept { return {}; }
    Finish final_suspend() noexcept { return {{}, this}; }
    void unhandled_exception() { m_result->error = std::current_exception(); }

    template <class T>
    Await<T> await_transform(const Task<T>& task)
    {
        if (!task.m_result)
            throw std::logic_error("awaited a Task that no coroutine returned");
        return {this, task.m_result};
    }

    std::suspend_never await_transform(BindTo binding)
    {
        bind(binding.owner);
        return {};
    }

    struct Answer : std::suspend_never {
        bool await_resume() const noexcept { return value; }
        bool value;
    };

    Answer await_transform(AskAwaited) const { return {{}, m_result->isAwaited()}; }

protected:
    explicit PromiseBase(std::shared_ptr<Result> result);
    ~PromiseBase();

    template <class Argument>
    void bindIfObject(const Argument& argument)
    {
        if constexpr (std::is_convertible_v<const Argument*, const QObject*>)
            bind(&argument);
        else if constexpr (std::is_pointer_v<Argument> && std::is_convertible_v<Argument, const QObject*>)
            bind(argument);
    }

    std::shared_ptr<Result> m_result;
    std::shared_ptr<Frame> m_frame;

private:
    void bind(const QObject* owner);
    void suspendOn(Result& awaited);
    std::coroutine_handle<> finish();

    std::vector<std::shared_ptr<Life>> m_owners;
};

template <class T>
struct Returning : PromiseBase {
    using PromiseBase::PromiseBase;
    void return_value(T value) { static_cast<ResultOf<T>&>(*m_result).value.emplace(std::move(value)); }
};

template <>
struct Returning<void> : PromiseBase {
    using PromiseBase::PromiseBase;
    void return_void() const {}
};

/// The producing end of a `Completer`. It settles the result through the UI thread's event loop.
class Settler {
public:
    explicit Settler(std::shared_ptr<Result> result) : m_result(std::move(result)) {}
    ~Settler();

    /// True for the first caller only, who then fills the result and calls `deliver`.
    bool claim() { return !m_claimed.exchange(true); }
    void deliver(Result::Status outcome);
    const std::shared_ptr<Result>& result() const { return m_result; }

private:
    std::shared_ptr<Result> m_result;
    std::atomic_bool m_claimed = false;
};

void runOnThreadPool(std::function<void()> job);

/// While `drain` runs, a result that arrives cancels its waiters instead of resuming them.
void discardResults(const std::function<void()>& drain);

} // namespace detail

/// The return type of every coroutine. It starts at once and runs on the UI thread; the `Task` may be dropped, or
/// copied and awaited by many.
///
/// The coroutine is bound to the QObject of which it is a member and to each QObject pointer among its parameters.
/// When one of those ends, it is destroyed instead of resumed, and so is whoever awaits it. An exception that nobody
/// awaits is logged. Take parameters by value. A `QPointer` parameter does not bind: it is how a coroutine says that it
/// goes on though that object closes. Nor is a member of a class that is no QObject bound to anything.
template <class T>
class Task {
public:
    struct promise_type : detail::Returning<T> {
        template <class... Arguments>
        explicit promise_type(const Arguments&... arguments)
            : detail::Returning<T>(std::make_shared<detail::ResultOf<T>>())
        {
            (this->bindIfObject(arguments), ...);
        }

        Task get_return_object()
        {
            this->m_frame->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Task(this->m_result);
        }
    };

    /// No work: a placeholder for a member that will hold a task. Awaiting it throws `std::logic_error`.
    Task() = default;

    bool isRunning() const { return m_result && m_result->status == detail::Result::Status::Pending; }
    bool isCancelled() const { return m_result && m_result->status == detail::Result::Status::Cancelled; }

    /// The value of a task that has finished, or its exception.
    T result() const { return m_result->take(); }

private:
    explicit Task(const std::shared_ptr<detail::Result>& result)
        : m_result(std::static_pointer_cast<detail::ResultOf<T>>(result))
    {}

    friend class detail::PromiseBase;
    template <class>
    friend class Completer;

    std::shared_ptr<detail::ResultOf<T>> m_result;
};

/// Turns a callback into a task. Copies share one result; the first `complete` or `fail` counts, from any thread, and
/// the waiters resume from the event loop. If the last copy goes without either, the task is cancelled.
template <class T = void>
class Completer {
public:
    Task<T> task() const { return Task<T>(m_settler->result()); }

    void complete(detail::Stored<T> value = {}) const
    {
        if (!m_settler->claim())
            return;
        static_cast<detail::ResultOf<T>&>(*m_settler->result()).value.emplace(std::move(value));
        m_settler->deliver(detail::Result::Status::Done);
    }

    void fail(std::exception_ptr error) const
    {
        if (!m_settler->claim())
            return;
        m_settler->result()->error = std::move(error);
        m_settler->deliver(detail::Result::Status::Done);
    }

    /// Ends the task as cancelled, as when the last copy goes; its waiters are destroyed.
    void cancel() const
    {
        if (m_settler->claim())
            m_settler->deliver(detail::Result::Status::Cancelled);
    }

    /// Completes with what `job` returns, or fails with what it throws.
    template <class Job>
    void completeWith(Job&& job) const
    {
        try {
            if constexpr (std::is_void_v<T>) {
                job();
                complete();
            } else {
                complete(job());
            }
        } catch (...) {
            fail(std::current_exception());
        }
    }

private:
    std::shared_ptr<detail::Settler> m_settler =
        std::make_shared<detail::Settler>(std::make_shared<detail::ResultOf<T>>());
};

/// `co_await bindTo(owner)` gives the running coroutine one more owner, without suspending it.
inline detail::BindTo bindTo(const QObject* owner)
{
    return {owner};
}

/// `co_await isAwaited()` tells whether the outcome of the running coroutine still reaches anybody (see
/// `Result::isAwaited`), without suspending it: a request whose page has closed need not speak of its failure.
inline detail::AskAwaited isAwaited()
{
    return {};
}

/// An owner for work of which only the newest run counts: `co_await m_search.restart();` ends the run before.
class TaskScope : public QObject {
public:
    void cancel() { cancelTasks(this); }

    detail::BindTo restart()
    {
        cancel();
        return {this};
    }
};

/// Finishes after `duration`; zero yields to the event loop.
Task<> delay(std::chrono::milliseconds duration);

/// Runs `job` on the thread pool. It must capture by value and touch no QObject.
template <class Job>
Task<std::invoke_result_t<Job>> runInBackground(Job job)
{
    const Completer<std::invoke_result_t<Job>> completer;
    detail::runOnThreadPool([completer, job = std::move(job)]() mutable { completer.completeWith(job); });
    return completer.task();
}

/// Frees `value` on the thread pool, so that a large one costs the UI thread nothing. It must own no QObject.
template <class T>
void destroyInBackground(T value)
{
    detail::runOnThreadPool([held = std::make_shared<T>(std::move(value))]() mutable { held.reset(); });
}

namespace detail {

void logIgnored(const std::exception& error);

template <class T>
Task<> forward(Task<T> task, Completer<T> completer)
{
    // When `task` is cancelled this frame is destroyed, and so the completer cancels too.
    const auto cancels = qScopeGuard([completer] { completer.cancel(); });
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            completer.complete();
        } else {
            completer.complete(co_await task);
        }
    } catch (...) {
        completer.fail(std::current_exception());
    }
}

void callAfter(std::chrono::milliseconds duration, std::function<void()> action);

} // namespace detail

/// The task's value, or `fallback` when it fails; the failure is logged.
template <class T>
Task<T> orElse(Task<T> task, std::type_identity_t<T> fallback = {})
{
    try {
        co_return co_await task;
    } catch (const std::exception& error) {
        detail::logIgnored(error);
    }
    co_return fallback;
}

/// Whether the task ended without a failure; a failure is logged.
template <class T>
Task<bool> succeeds(Task<T> task)
{
    try {
        co_await task;
        co_return true;
    } catch (const std::exception& error) {
        detail::logIgnored(error);
    }
    co_return false;
}

/// Tasks run from their start, so this only waits for them. The first failure in their order is passed on.
Task<> whenAll(QList<Task<>> tasks);

class TimeoutError : public Error {
public:
    TimeoutError() : Error("请求超时") {}
};

/// The task's outcome, or `TimeoutError` once `limit` has passed. The task itself runs on; when it is cancelled, so is
/// this at once.
template <class T>
Task<T> withTimeout(Task<T> task, std::chrono::milliseconds limit)
{
    const Completer<T> first;
    detail::forward(std::move(task), first);
    detail::callAfter(limit, [first] { first.fail(std::make_exception_ptr(TimeoutError())); });
    return first.task();
}

} // namespace ondrel
