#include "core/database/store_thread.h"

#include "core/common/clock.h"
#include "core/common/log.h"
#include "core/database/db.h"

#include <QDir>

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace ondrel {

namespace {

bool isCorruption(const SQLite::Exception& error)
{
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
    m_queue.setExpiryTimeout(-1);
}

StoreThread::~StoreThread()
{
    m_queue.start([this] { close(); });
    m_queue.waitForDone();
}

void StoreThread::enqueue(bool mayWrite, std::function<void(Db&)> job, Done done)
{
    m_queue.start([this, mayWrite, job = std::move(job), done = std::move(done)] {
        done(attempt([&] {
            Db& db = connection();
            db.runJob(mayWrite, [&] { job(db); });
            publishEffects();
        }));
    });
}

Task<> StoreThread::control(void (StoreThread::*step)())
{
    const Completer<> completer;
    m_queue.start([this, step, completer] {
        if (const auto error = attempt([&] { (this->*step)(); }))
            completer.fail(error);
        else
            completer.complete();
    });
    return completer.task();
}

void StoreThread::tellUi(std::function<void()> news)
{
    QMetaObject::invokeMethod(&m_uiContext, std::move(news), Qt::QueuedConnection);
}

void StoreThread::open()
{
    m_isClosed = false;
    connection();
}

void StoreThread::checkpoint()
{
    if (m_db)
        m_db->checkpoint();
}

void StoreThread::close()
{
    m_isClosed = true;
    m_db.reset();
}

void StoreThread::deleteFiles()
{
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
    if (!m_db && !tryToConnect()) {
        setAside();
        if (!tryToConnect())
            throw Error("无法打开本地数据库");
    }
    return *m_db;
}

bool StoreThread::tryToConnect()
{
    try {
        auto db = std::make_unique<Db>(m_path);
        if (db->adoptSchema())
            m_db = std::move(db);
    } catch (const SQLite::Exception& error) {
        if (!isCorruption(error))
            throw;
    }
    return m_db != nullptr;
}

void StoreThread::setAside()
{
    m_db.reset();
    const QString aside = m_path + ".unusable-" + QString::number(nowMs());
    if (!QFile::rename(m_path, aside))
        return;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        QFile::rename(m_path + suffix, aside + suffix);
    debugLog("[AppDatabase] unusable store set aside as %1", aside);
    tellUi([this, aside] {
        events.setAside.publish(aside);
        committed.publish(~Tables());
    });
}

void StoreThread::publishEffects()
{
    Db::Effects effects = m_db->takeEffects();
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
        if (isCorruption(error))
            setAside();
        const Error failure("本地数据读写失败: " + reasonOf(error));
        tellUi([this, failure] { events.failed.publish(failure.message()); });
        return std::make_exception_ptr(failure);
    } catch (...) {
        return std::current_exception();
    }
}

} // namespace ondrel
