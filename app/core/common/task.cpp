/*
 * Suspends, resumes and ends coroutines. A coroutine that awaits leaves its `Frame` among the
 * waiters of the awaited `Result`; settling that result resumes them, or destroys them if it was
 * cancelled, which in turn cancels whoever awaits them. Results and frames are not locked, so a
 * `Settler`, which may be used on any thread, posts its outcome to the application's event loop
 * instead of settling directly.
 */
#include "core/common/task.h"

#include "core/common/cores.h"
#include "core/common/log.h"
#include "core/common/process_wide.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QTimer>

namespace ondrel {

namespace detail {

namespace {
// Atomic because `deliver` reads it on whichever thread completes a result.
std::atomic<bool> discarding = false;
/// Results settled while discarding, each on its way through the event queue.
std::atomic<int> discardedOnTheirWay = 0;
} // namespace

Result::~Result()
{
    // `take` marks an error as seen; one that nobody took is logged when the last holder lets go.
    if (!error || errorSeen)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& escaped) {
        debugLog("[Task] unhandled error: %1", errorText(escaped));
    } catch (...) {
        debugLog("[Task] unhandled error");
    }
}

void Result::settle(Status outcome)
{
    if (const auto last = settleAndPass(outcome))
        last.resume();
}

std::coroutine_handle<> Result::settleAndPass(Status outcome)
{
    status = outcome;
    // The list is emptied before anybody runs, so no waiter is resumed twice.
    const auto waiting = std::exchange(waiters, {});
    if (outcome != Status::Done) {
        for (const auto& waiter : waiting)
            waiter->cancel();
        return {};
    }
    // Of three waiters two resume here and the third is returned. Writing `index + 1` keeps an
    // empty list from underflowing.
    for (std::size_t index = 0; index + 1 < waiting.size(); ++index)
        waiting[index]->resume();
    // Asked for only now, since a waiter resumed above may have ended this one, whose handle is
    // then null.
    return waiting.empty() ? nullptr : waiting.back()->toResume();
}

bool Result::isAwaited() const
{
    return waiters.empty() || std::ranges::any_of(waiters, [](const std::shared_ptr<Frame>& waiter) {
               if (!waiter->handle || waiter->cancelled)
                   return false;
               const auto outcome = waiter->result.lock();
               // A waiter without an owner counts only if somebody awaits its own outcome, so the
               // question climbs the chain.
               return waiter->bound || !outcome || outcome->isAwaited();
           });
}

void Frame::resume()
{
    if (const auto resumed = toResume())
        resumed.resume();
}

std::coroutine_handle<> Frame::toResume()
{
    if (handle)
        running = true;
    return handle;
}

void Frame::cancel()
{
    // A coroutine that is on the stack goes on to its next await.
    cancelled = true;
    if (!running)
        destroy();
}

void Frame::destroy()
{
    // The handle is cleared first, so that cleanups which reach this frame again do not destroy it
    // twice.
    if (const auto doomed = std::exchange(handle, {}))
        doomed.destroy();
}

PromiseBase::PromiseBase(std::shared_ptr<Result> result)
    : m_result(std::move(result)), m_frame(std::make_shared<Frame>())
{
    m_frame->result = m_result;
}

PromiseBase::~PromiseBase()
{
    for (const auto& owner : m_owners)
        std::erase(owner->frames, m_frame);
    // `finish` has moved the result away; if it is still here, the coroutine was destroyed before
    // its end and its waiters are cancelled.
    if (m_result)
        m_result->settle(Result::Status::Cancelled);
}

void PromiseBase::bind(const QObject* owner)
{
    if (!owner)
        return;
    auto life = lifeOf(owner);
    if (life->ended) {
        // The coroutine is running now and cannot be destroyed, so it ends at its next await.
        m_frame->cancelled = true;
        return;
    }
    life->frames.push_back(m_frame);
    life->type = &typeid(*owner);
    m_frame->bound = true;
    m_owners.push_back(std::move(life));
}

void PromiseBase::suspendOn(Result& awaited)
{
    // This copy keeps the `Frame` alive, because `destroy` also destroys the promise that holds
    // it.
    const auto frame = m_frame;
    frame->running = false;
    if (frame->cancelled || awaited.status == Result::Status::Cancelled)
        frame->destroy();
    else
        awaited.waiters.push_back(frame);
}

std::coroutine_handle<> PromiseBase::finish()
{
    // The frame goes first, so that its cleanups have run when the waiters resume.
    const auto result = std::move(m_result);
    const auto frame = m_frame;
    // `this` is gone after this call; only the locals may be used.
    frame->destroy();
    const auto next = result->settleAndPass(Result::Status::Done);
    return next ? next : std::noop_coroutine();
}

Settler::~Settler()
{
    if (claim())
        deliver(Result::Status::Cancelled);
}

void Settler::deliver(Result::Status outcome)
{
    if (QObject* application = QCoreApplication::instance()) {
        if (discarding)
            ++discardedOnTheirWay;
        // Queued even on the UI thread, so that waiters never resume inside the caller's
        // `complete`.
        QMetaObject::invokeMethod(
            application,
            [result = m_result, outcome] { result->settle(discarding ? Result::Status::Cancelled : outcome); },
            Qt::QueuedConnection);
    }
}

void runOnThreadPool(std::function<void()> job)
{
    // The core is read on the calling thread, before the job moves to the pool.
    QThreadPool::globalInstance()->start([job = std::move(job), core = currentCore()] {
        keepThisThreadOffCoreOnce(core);
        job();
    });
}

void discardResults(const std::function<void()>& drain)
{
    discarding = true;
    // A frame that a discarded result ends may hold the last copy of another completer, whose result then goes
    // through the event queue after the events that the drain took.
    do {
        discardedOnTheirWay = 0;
        drain();
    } while (discardedOnTheirWay > 0);
    discarding = false;
}

void logIgnored(const std::exception& error)
{
    debugLog("[Task] ignored error: %1", errorText(error));
}

void callAfter(std::chrono::milliseconds duration, std::function<void()> action)
{
    // The timers are children of this object and end with it at shutdown, dropping their actions
    // uncalled.
    static ProcessWide<QObject> timers;
    auto* timer = new QTimer(&timers.get());
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    timer->callOnTimeout([timer, action = std::move(action)] {
        // Deleted later, since the timer owns the action that is about to run.
        timer->deleteLater();
        action();
    });
    timer->start(duration);
}

} // namespace detail

Task<> whenAll(QList<Task<>> tasks)
{
    // With tasks of 300 ms and 100 ms this ends after 300 ms, as the second has finished by then.
    for (const Task<>& task : tasks)
        co_await task;
}

Task<> delay(std::chrono::milliseconds duration)
{
    const Completer<> elapsed;
    // The callback holds a copy of the completer, so if the timer goes unfired, the last copy goes
    // with it and the task is cancelled.
    detail::callAfter(duration, [elapsed] { elapsed.complete(); });
    return elapsed.task();
}

} // namespace ondrel
