#pragma once

#include "core/common/task.h"
#include "core/database/store_events.h"
#include "core/database/tables.h"

namespace ondrel {

class Db;
class StoreThread;

/// The local store. Its operations are the plain functions of `namespace store`, a header for each table family.
/// They run as jobs on the store's thread, one at a time and in the order given, with copies of their arguments:
///     co_await db().write(store::saveMessage, owner, message);
///     const auto session = co_await db().read(store::getSession, owner, id);
/// A lambda `[=](Db& db) {…}` joins several into one job. It captures by value and touches no QObject.
class AppDatabase {
public:
    static AppDatabase& instance();

    AppDatabase();
    /// Finishes the jobs that are queued.
    ~AppDatabase();
    Q_DISABLE_COPY_MOVE(AppDatabase)

    /// Fails when the job tries to write.
    template <class Job, class... Args>
    auto read(Job job, Args... args)
    {
        return submit(false, std::move(job), std::move(args)...);
    }

    /// One transaction: a job that throws changes nothing.
    template <class Job, class... Args>
    auto write(Job job, Args... args)
    {
        return submit(true, std::move(job), std::move(args)...);
    }

    /// Gives `onResult` what the reading `job` returns: soon, and again after commits that change `tables`, once for a
    /// burst of them. It ends with `owner`. A failed run goes to `onError`, and the watch goes on.
    template <class Job, class OnResult>
    void watch(const QObject* owner, Tables tables, Job job, OnResult onResult,
               std::function<void(const QString&)> onError = {})
    {
        const auto latest = std::make_shared<std::invoke_result_t<Job&, Db&>>();
        startWatch(owner, {tables, [latest, job = std::move(job)](Db& db) { *latest = job(db); },
                           [latest, onResult = std::move(onResult)]() mutable { onResult(std::exchange(*latest, {})); },
                           std::move(onError)});
    }

    /// The first job opens the file by itself; this does so early, or again after `close`.
    Task<> open();
    /// Moves the write-ahead log into the file.
    Task<> checkpoint();
    /// Frees what the store keeps to read faster, the pages of its file and its prepared statements, and gives back
    /// what its thread has freed. The next reads take those pages from the system's cache.
    Task<> releaseCache();
    /// Later jobs fail until `open`.
    Task<> close();
    /// Closes the store and deletes its files, those set aside included.
    Task<> deleteFiles();

    const StoreEvents& events() const;
    static QString filePath();

private:
    struct Watch {
        Tables tables;
        std::function<void(Db&)> query;
        std::function<void()> deliver;
        std::function<void(const QString&)> onError;
    };
    struct ActiveWatch;

    template <class Job, class... Args>
    auto submit(bool mayWrite, Job job, Args... args)
    {
        using Result = std::invoke_result_t<Job&, Db&, Args...>;
        const Completer<Result> completer;
        const auto result = std::make_shared<detail::Stored<Result>>();
        enqueue(
            mayWrite,
            [result, job = std::move(job), ... args = std::move(args)](Db& db) mutable {
                if constexpr (std::is_void_v<Result>)
                    job(db, std::move(args)...);
                else
                    *result = job(db, std::move(args)...);
            },
            [result, completer](const std::exception_ptr& error) {
                if (error)
                    completer.fail(error);
                else
                    completer.complete(std::move(*result));
            });
        return completer.task();
    }

    void enqueue(bool mayWrite, std::function<void(Db&)> job, std::function<void(const std::exception_ptr&)> done);
    void startWatch(const QObject* owner, Watch watch);
    void refresh(const std::shared_ptr<ActiveWatch>& watch);

    std::unique_ptr<StoreThread> m_thread;
};

inline AppDatabase& db()
{
    return AppDatabase::instance();
}

} // namespace ondrel
