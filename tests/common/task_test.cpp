/*
 * Pins down how long coroutine tasks and State watchers live. A task binds to the QObject whose
 * member it is, or to one passed by raw pointer, and is cancelled when that object ends; otherwise
 * its value or error reaches those who await it. A Completer stands for work that the test
 * finishes by hand or leaves open, and a trace of strings records what ran and in which order. A
 * task must already be suspended when its owner ends, so each test starts the coroutine first and
 * ends the owner afterwards.
 */
#include "core/common/owned.h"
#include "core/common/state.h"
#include "support/test.h"

namespace ondrel::test {
namespace {

struct Worker : QObject {
    Task<int> add(Task<int> input, QStringList* trace)
    {
        // The cleanup is tied to the worker: it runs if the task is cancelled while the worker
        // lives, and is skipped once the worker is gone.
        const Finally cleanup(this, [trace] { trace->append("cleanup"); });
        const int value = co_await input;
        trace->append("resumed");
        // Reads a member after the wait, which is valid only because a task is not resumed after
        // its owner.
        co_return value + offset;
    }

    Task<> newestOnly(Task<int> input, QList<int>* seen)
    {
        // Ends the scope's earlier run before this one waits for its input, so an older result
        // cannot be appended later.
        co_await scope.restart();
        seen->append(co_await input);
    }

    Task<> endItself(QStringList* trace)
    {
        dispose(this);
        // Disposing of the owner does not cut the running code short; the task ends at its next
        // wait, so the last line of this method is not reached.
        trace->append("still running");
        co_await delay(0ms);
        trace->append("resumed");
    }

    int offset = 1;
    TaskScope scope;
};

/// Writes its text into a trace when it goes.
struct Note {
    Note(QStringList* trace, QString text) : trace(trace), text(std::move(text)) {}
    ~Note() { trace->append(text); }
    // A copy or a moved-from Note would write its text a second time and blur the order.
    Q_DISABLE_COPY_MOVE(Note)

    QStringList* trace;
    QString text;
};

// Its two notes tell the order of an ending: "local" is written when the coroutine's frame goes,
// "member" when the object's members do. The frame has to go first, because a coroutine's locals
// may still use the members.
struct Holder : QObject {
    explicit Holder(QStringList* trace) : member(trace, "member") {}

    Task<> hold(Task<> never)
    {
        const Note local(member.trace, "local");
        co_await never;
    }

    Note member;
};

// A free function with no object among its parameters, so it has no owner and ends only as its
// input does.
Task<int> twice(Task<int> input)
{
    co_return 2 * co_await input;
}

TEST(Task, GivesItsValueOrErrorToEveryWaiter)
{
    // One task, two waiters: each gets 21 and doubles it to 42, which makes 84.
    const Task<int> shared = runInBackground([] { return 21; });
    const auto first = twice(shared), second = twice(shared);
    EXPECT_EQ(await(first) + await(second), 84);

    const auto failing = twice(runInBackground([]() -> int { throw Error("坏了"); }));
    EXPECT_THROW(await(failing), Error);
    // The same failed task is awaited again here and below; its error is kept and not used up by
    // the first wait.
    EXPECT_EQ(await(orElse(failing, 7)), 7);
    EXPECT_FALSE(await(succeeds(failing)));
}

TEST(Task, IsNeverResumedOnceItsOwnerIsGone)
{
    QStringList trace;
    const Completer<int> server;
    auto* worker = new Worker;
    const auto caller = twice(worker->add(server.task(), &trace));

    // Completing only queues the resumption. The worker goes before the queue is run, and
    // processEvents then gives a wrong resumption its chance to show in the trace.
    server.complete(1);
    deleteNow(worker);
    processEvents();

    // Cancellation passes on to the task that was waiting, although that one has no owner itself.
    EXPECT_TRUE(caller.isCancelled());
    EXPECT_EQ(trace, QStringList());
}

TEST(Task, CleansUpWhenCancelledWhileItsOwnerLives)
{
    QStringList trace;
    Worker worker;
    const Completer<int> server;
    worker.add(server.task(), &trace);
    cancelTasks(&worker);
    EXPECT_EQ(trace, QStringList{"cleanup"});

    // The Completer is a temporary and is gone at the end of the statement. Nobody can complete
    // the task any more, so its waiter is cancelled and does not hang.
    const auto abandoned = worker.add(Completer<int>().task(), &trace);
    WAIT_FOR(abandoned.isCancelled());
}

TEST(Task, MayDisposeOfItsOwnOwner)
{
    QStringList trace;
    EXPECT_TRUE((new Worker)->endItself(&trace).isCancelled());
    EXPECT_EQ(trace, QStringList{"still running"});
}

TEST(Task, EndsBeforeTheMembersOfItsOwner)
{
    using Parent = std::unique_ptr<QObject>;
    // The ways in which an owner may end. All must give the same order, whoever starts the ending.
    const std::pair<const char*, std::function<void(Holder*, Parent&)>> endings[] = {
        {"its parent's end", [](Holder*, Parent& parent) { parent.reset(); }},
        {"deleteLater", [](Holder* holder, Parent&) { holder->deleteLater(); }},
        {"dispose", [](Holder* holder, Parent&) { dispose(holder); }},
        {"deleteNow", [](Holder* holder, Parent&) { deleteNow(holder); }},
        {"an Owned's end", [](Holder* holder, Parent&) { const Owned<Holder> owned(holder); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        QStringList trace;
        auto* holder = new Holder(&trace);
        // Kept alive through the whole round: a Completer that ends would cancel the wait itself,
        // and the owner's end would prove nothing.
        const Completer<> never;
        holder->hold(never.task());
        // Only now, as a layout gives a widget its parent.
        Parent parent = std::make_unique<QObject>();
        holder->setParent(parent.get());
        end(holder, parent);
        // deleteLater only posts an event, and no event loop runs here to deliver it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(trace, (QStringList{"local", "member"}));
    }

    // A local or a member that coroutines bind to ends them as its destruction begins.
    QStringList trace;
    {
        const Completer<> never;
        EndsFirst<Holder> local(&trace);
        local.hold(never.task());
    }
    EXPECT_EQ(trace, (QStringList{"local", "member"}));
}

TEST(Task, OnlyTheNewestRunOfAScopeCounts)
{
    Worker worker;
    QList<int> seen;
    const Completer<int> slow, fast;
    worker.newestOnly(slow.task(), &seen);
    const auto newest = worker.newestOnly(fast.task(), &seen);
    // The older run gets its value first, yet it was ended by the restart, so only 2 is seen.
    slow.complete(1);
    fast.complete(2);
    await(newest);
    EXPECT_EQ(seen, QList{2});
}

TEST(Task, TimesOutAndLogsWhatNobodyAwaits)
{
    const Completer<int> never;
    EXPECT_THROW(await(withTimeout(never.task(), 1ms)), TimeoutError);

    auto* owner = new Worker;
    QStringList trace;
    // The limit of an hour cannot pass during the test, so only the owner's end can finish this
    // task.
    const auto timed = withTimeout(owner->add(never.task(), &trace), 1h);
    deleteNow(owner);
    WAIT_FOR(timed.isCancelled());

    // The returned task is dropped at once, so the error has no waiter and must turn up in the
    // log.
    twice(runInBackground([]() -> int { throw Error("没人等"); }));
    WAIT_FOR(loggedLines().join(' ').contains("没人等"));
}

Task<> touchAfter(QPointer<QObject> watched, Task<> input, bool* resumed)
{
    co_await input;
    *resumed = !watched;
}

struct Plain {
    Task<> wait(Task<> input, bool* resumed)
    {
        co_await input;
        *resumed = true;
    }
};

TEST(Task, BindsByTheRawPointerOnly)
{
    // A QPointer says that the coroutine goes on though its object closes; a raw pointer binds.
    const Completer<> gate;
    bool byPointerResumed = false, rawResumed = false;
    auto* watched = new QObject;
    touchAfter(watched, gate.task(), &byPointerResumed);
    [](QObject*, Task<> input, bool* resumed) -> Task<> {
        co_await input;
        *resumed = true;
    }(watched, gate.task(), &rawResumed);
    deleteNow(watched);
    gate.complete();
    // Shows that the gate has resumed its waiters; processEvents then lets anything still queued
    // run before the raw one is checked.
    WAIT_FOR(byPointerResumed);
    processEvents();
    EXPECT_FALSE(rawResumed);

    // A member of a class that is no QObject has no owner to end with.
    const Completer<> second;
    bool plainResumed = false;
    // The object is a temporary and is gone before the gate opens. The coroutine may go on because
    // it uses only its parameters.
    Plain().wait(second.task(), &plainResumed);
    second.complete();
    WAIT_FOR(plainResumed);
}

TEST(Task, AwaitingAnEmptyTaskIsAClearError)
{
    // The error is thrown at the co_await and so can be caught inside the coroutine, which hands
    // its text back as an ordinary value.
    const auto awaitsNothing = []() -> Task<QString> {
        try {
            co_await Task<>();
        } catch (const std::logic_error& error) {
            co_return error.what();
        }
        co_return "no error";
    };
    EXPECT_EQ(await(awaitsNothing()), "awaited a Task that no coroutine returned");
}

Task<int> relay(Task<int> input)
{
    co_return co_await input + 1;
}

TEST(Task, ResumesALongChainOfAwaitsInTurn)
{
    // Each resumed inside the one before would overflow the stack.
    constexpr int links = 100000;
    const Completer<int> source;
    Task<int> chain = source.task();
    for (int link = 0; link < links; ++link)
        chain = relay(chain);
    // Starting from 0, each link adds one, so the end of the chain gives the number of links.
    source.complete(0);
    EXPECT_EQ(await(chain), links);
}

#ifndef NDEBUG
Task<> waitOn(QObject*, Task<int> input)
{
    co_await input;
}

TEST(TaskDeathTest, AbortsWhenAnOwnerWithCoroutinesGoesAfterItsMembers)
{
    // Starts the program afresh for each death, since forking a process that already has threads
    // is unreliable.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::tuple<const char*, const char*, std::function<void()>> endings[] = {
        {"a plain delete", "Worker",
         [] {
             const Completer<int> never;
             QStringList trace;
             auto* worker = new Worker;
             worker->add(never.task(), &trace);
             // A plain delete destroys the Worker's members before QObject's destructor runs, so a
             // bound coroutine would outlive what it uses. The program stops and names the class.
             delete worker;
         }},
        {"the end of a local", "Worker",
         [] {
             const Completer<int> never;
             QStringList trace;
             Worker worker;
             worker.add(never.task(), &trace);
         }},
        {"a member's end", "TaskScope",
         [] {
             const Completer<int> never;
             auto* worker = new Worker;
             // Bound to the member and not to the worker. deleteNow ends the worker's own tasks,
             // but the scope is then destroyed as a plain member with a task still on it.
             waitOn(&worker->scope, never.task());
             deleteNow(worker);
         }},
    };
    for (const auto& [name, owner, end] : endings) {
        SCOPED_TRACE(name);
        EXPECT_DEATH(
            {
                // The default handler, which writes to the standard error.
                qInstallMessageHandler(nullptr);
                end();
            },
            std::string(owner) + " ended by a plain delete");
    }
}
#endif

TEST(State, TellsItsWatchersOfChangesWhileTheyLive)
{
    State<int> state(1);
    QList<int> seen;
    auto* parent = new QObject;
    // Watching reports the current 1 at once. Setting 2 twice is one change, and 3 comes after the
    // parent has taken the watcher with it.
    state.watch(new QObject(parent), [&](int value) { seen.append(value); });
    state.set(2);
    state.set(2);
    dispose(parent);
    state.set(3);
    EXPECT_EQ(seen, (QList{1, 2}));
}

} // namespace
} // namespace ondrel::test
