/*
 * Runs database jobs on a pool of one thread, so they follow each other in queue order and the
 * connection needs no lock. A job goes through attempt, which catches what it throws, and
 * connection, which opens the file on first use; after a success publishEffects passes the news to
 * the UI thread. A corrupt file is renamed, and the next connection starts afresh and copies over
 * what it can.
 */
#include "core/database/store_thread.h"

#include "core/common/clock.h"
#include "core/common/cores.h"
#include "core/common/log.h"
#include "core/database/db.h"
#include "core/database/salvage.h"
#include "core/platform/memory.h"

#include <QDir>

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace ondrel {

namespace {

bool isCorruption(const SQLite::Exception& error)
{
    // Extended result codes keep the primary code in their low byte: 267 & 0xFF is 11,
    // SQLITE_CORRUPT.
    const int code = error.getErrorCode() & 0xFF;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

QString reasonOf(const SQLite::Exception& error)
{
    switch (error.getErrorCode() & 0xFF) {
    case SQLITE_FULL: return "磁盘空间不足";
    case SQLITE_IOERR: return "请检查磁盘空间和权限";
    default: return errorText(error);
    }
}

void logFailure(const std::exception_ptr& error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        detail::logIgnored(failure);
    }
}

} // namespace

StoreThread::StoreThread(QString path) : m_path(std::move(path))
{
    m_queue.setObjectName("store");
    m_queue.setMaxThreadCount(1);
    // A negative timeout keeps the idle thread alive, so that releaseCache runs on the thread
    // whose heap the jobs filled.
    m_queue.setExpiryTimeout(-1);
}

StoreThread::~StoreThread()
{
    // Queued behind the waiting jobs, so these still run, and the connection ends on the thread
    // that used it.
    m_queue.start([this] { close(); });
    m_queue.waitForDone();
}

void StoreThread::enqueue(bool mayWrite, std::function<void(Db&)> job, Done done)
{
    // The capture reads the core here, on the caller's thread; inside the job it would give the
    // store's own.
    m_queue.start([this, mayWrite, job = std::move(job), done = std::move(done), core = currentCore()] {
        keepThisThreadOffCoreOnce(core);
        done(attempt([&] {
            Db& db = connection();
            // Effects are published only if runJob returns. When it throws, attempt hands the
            // error to `done` instead.
            db.runJob(mayWrite, [&] { job(db); });
            publishEffects();
        }));
    });
}

Task<> StoreThread::control(void (StoreThread::*step)())
{
    const Completer<> completer;
    m_queue.start([this, step, completer, core = currentCore()] {
        keepThisThreadOffCoreOnce(core);
        if (const auto error = attempt([&] { (this->*step)(); }))
            completer.fail(error);
        else
            completer.complete();
    });
    return completer.task();
}

void StoreThread::tellUi(std::function<void()> news)
{
    // The news runs in the thread that constructed `m_uiContext`, which therefore has to be the UI
    // thread. Destroying the context drops calls still queued, so lambdas that capture `this` do
    // not run after it.
    QMetaObject::invokeMethod(&m_uiContext, std::move(news), Qt::QueuedConnection);
}

void StoreThread::open()
{
    // Only this clears the flag; after a close, jobs fail in connection until open is called.
    m_isClosed = false;
    connection();
}

void StoreThread::checkpoint()
{
    if (m_db)
        m_db->checkpoint();
}

void StoreThread::releaseCache()
{
    if (m_db)
        m_db->releaseCache();
    // Here, since what lies free at the top of this thread's heap goes back only from this thread.
    releaseFreedMemory();
}

void StoreThread::close()
{
    m_isClosed = true;
    m_db.reset();
}

void StoreThread::deleteFiles()
{
    // Closing first lets go of the files and stops later jobs from creating them again. The
    // pattern also takes in the log files, the ".v" store and files set aside, whose names all
    // begin with the store's.
    close();
    const QFileInfo file(m_path);
    QDir folder = file.dir();
    for (const QString& name : folder.entryList({file.fileName() + '*'}, QDir::Files))
        if (!folder.remove(name))
            throw Error("无法删除本地数据文件 " + name);
}

Db& StoreThread::connection()
{
    if (m_isClosed)
        throw Error("本地数据库已关闭");
    if (m_db)
        return *m_db;
    // Set before anything can fail, since attempt sets `m_active` aside when it meets corruption.
    m_active = m_path;
    const std::optional<int> version = probe(m_path);
    const bool isOther = version && !Db::canAdopt(*version);
    // Another version's store is left as it is, for that version, and this one works from a store of its own.
    if (isOther)
        m_active = m_path + ".v" + QString::number(schemaVersion);
    // With a schema version of 5, say, a foreign "a.db" leads to "a.db.v5", which is probed in its
    // turn.
    const std::optional<int> own = isOther ? probe(m_active) : version;
    if (own && !Db::canAdopt(*own))
        throw Error("无法打开本地数据库");
    auto db = std::make_unique<Db>(m_active);
    db->adoptSchema();
    // Assigned only once the schema is adopted; after a throw the next job starts again from the
    // probe.
    m_db = std::move(db);
    // On later starts the store beside it exists already, so the news is given only when it is
    // first made.
    if (isOther && !own) {
        debugLog("[AppDatabase] a store of version %1 is kept, and a new one made beside it",
                 QString::number(*version));
        tellUi([this, isNewer = *version > schemaVersion] { events.otherVersion.publish(isNewer); });
    }
    // Cleared before the copying, so a failed attempt is not repeated. carryOver writes through
    // `m_db`, which must be set by now.
    if (!m_damaged.isEmpty())
        carryOver(std::exchange(m_damaged, {}));
    return *m_db;
}

std::optional<int> StoreThread::probe(const QString& path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    // Even a read-only look makes the log's files, and another version's store is to be left as it was.
    QStringList made;
    for (const char* suffix : {"-wal", "-shm"})
        if (!QFileInfo::exists(path + suffix))
            made.append(path + suffix);
    try {
        // The temporary connection closes at the end of this statement, before the files it made
        // are removed. Files that were there before stay, as a log may hold commits that the main
        // file lacks.
        const std::optional<int> version = Db(path, true).storedVersion();
        for (const QString& file : std::as_const(made))
            QFile::remove(file);
        return version;
    } catch (const SQLite::Exception& error) {
        // Other errors, such as a lock, say nothing against the file, so it is not renamed for
        // them.
        if (!isCorruption(error))
            throw;
        setAside(path);
        return std::nullopt;
    }
}

void StoreThread::setAside(const QString& path)
{
    m_db.reset();
    const QString aside = path + ".unusable-" + QString::number(nowMs());
    if (!QFile::rename(path, aside))
        return;
    // SQLite finds these files by name. They may hold data of the old store, and must not be left
    // for the new one to pick up.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        QFile::rename(path + suffix, aside + suffix);
    m_damaged = aside;
    debugLog("[AppDatabase] unusable store set aside as %1", aside);
    tellUi([this, aside] {
        events.setAside.publish(aside);
        // Inverting the empty set gives every flag, so whatever was read from the old store counts
        // as changed.
        committed.publish(~Tables());
    });
}

void StoreThread::carryOver(const QString& damaged)
{
    try {
        Db from(damaged, true);
        // Errors end here, so the job that opened the connection goes on with an empty store.
        m_db->runJob(true, [&] { store::carryOver(from, *m_db); });
        publishEffects();
    } catch (const std::exception& error) {
        debugLog("[AppDatabase] nothing could be carried over from %1: %2", damaged, errorText(error));
    }
}

void StoreThread::publishEffects()
{
    Db::Effects effects = m_db->takeEffects();
    // Follow-ups run as write jobs of their own, behind those already queued. No caller waits for
    // them, so a failure is only logged.
    for (auto& followUp : effects.followUps)
        enqueue(true, std::move(followUp), logFailure);
    if (!effects.changed && effects.announcements.empty())
        return;
    tellUi([this, changed = effects.changed, announcements = std::move(effects.announcements)] {
        for (const auto& announce : announcements)
            announce(events);
        if (changed)
            committed.publish(changed);
    });
}

std::exception_ptr StoreThread::attempt(const std::function<void()>& step)
{
    try {
        step();
        return nullptr;
    } catch (const SQLite::Exception& error) {
        // Callers get a readable text in place of the SQLite exception; other exceptions reach
        // them unchanged.
        const Error failure("本地数据读写失败: " + reasonOf(error));
        // Setting the file aside tells the user enough.
        if (isCorruption(error))
            setAside(m_active);
        else
            tellUi([this, failure] { events.failed.publish(failure.message()); });
        return std::make_exception_ptr(failure);
    } catch (...) {
        return std::current_exception();
    }
}

} // namespace ondrel
