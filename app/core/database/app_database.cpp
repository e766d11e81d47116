#include "core/database/app_database.h"

#include "core/common/process_wide.h"
#include "core/database/friend_store.h"
#include "core/database/store_thread.h"
#include "core/platform/app_paths.h"

namespace ondrel {

/// Belongs to the UI thread, and to its subscription alone, so that the callbacks' captures never end elsewhere.
struct AppDatabase::ActiveWatch : Watch {
    std::shared_ptr<detail::Life> owner;
    bool isRunning = false;

    void finish(const std::exception_ptr& error)
    {
        isRunning = false;
        if (owner->ended)
            return;
        if (!error)
            return deliver();
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& failure) {
            detail::logIgnored(failure);
            if (onError)
                onError(errorText(failure));
        }
    }
};

AppDatabase& AppDatabase::instance()
{
    static ProcessWide<AppDatabase> one;
    return one.get();
}

AppDatabase::AppDatabase() : m_thread(std::make_unique<StoreThread>(filePath()))
{
    // Should the file not open, the next job fails as well and tells its caller.
    enqueue(true, store::cleanupInvalidFriends, [](const std::exception_ptr&) {});
}

AppDatabase::~AppDatabase() = default;

QString AppDatabase::filePath()
{
    return AppPaths::documents() + "/app.db";
}

const StoreEvents& AppDatabase::events() const
{
    return m_thread->events;
}

Task<> AppDatabase::open()
{
    return m_thread->control(&StoreThread::open);
}

Task<> AppDatabase::checkpoint()
{
    return m_thread->control(&StoreThread::checkpoint);
}

Task<> AppDatabase::releaseCache()
{
    return m_thread->control(&StoreThread::releaseCache);
}

Task<> AppDatabase::close()
{
    return m_thread->control(&StoreThread::close);
}

Task<> AppDatabase::deleteFiles()
{
    return m_thread->control(&StoreThread::deleteFiles);
}

void AppDatabase::enqueue(bool mayWrite, std::function<void(Db&)> job, StoreThread::Done done)
{
    m_thread->enqueue(mayWrite, std::move(job), std::move(done));
}

void AppDatabase::startWatch(const QObject* owner, Watch watch)
{
    const auto active = std::make_shared<ActiveWatch>(ActiveWatch{std::move(watch), detail::lifeOf(owner)});
    m_thread->committed.listen(owner, [this, active](Tables changed) {
        // News and results arrive in the order in which they happened, so a run that is still out has seen this commit.
        if ((changed & active->tables) && !active->isRunning)
            refresh(active);
    });
    refresh(active);
}

void AppDatabase::refresh(const std::shared_ptr<ActiveWatch>& watch)
{
    watch->isRunning = true;
    enqueue(false, watch->query,
            [thread = m_thread.get(), weak = std::weak_ptr(watch)](const std::exception_ptr& error) {
                thread->tellUi([weak, error] {
                    if (const auto alive = weak.lock())
                        alive->finish(error);
                });
            });
}

} // namespace ondrel
