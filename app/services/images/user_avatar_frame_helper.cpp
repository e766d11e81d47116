#include "services/images/user_avatar_frame_helper.h"

#include "core/common/clock.h"
#include "core/common/json.h"
#include "core/common/lru_map.h"
#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/avatar_frame_store.h"
#include "core/platform/app_paths.h"
#include "services/account/account_bound.h"

#include <QFile>
#include <QSaveFile>

namespace ondrel::UserAvatarFrameHelper {

namespace {

constexpr qsizetype capacity = 256;
constexpr auto saveDelay = 2s;

class FrameCache : public AccountBound {
public:
    ~FrameCache() override
    {
        if (m_persistTimer.isActive())
            write(path, toJson());
    }

    void set(const QString& userId, const QString& frameUrl)
    {
        const QString* const previous = frames.find(userId);
        if (userId.isEmpty() || (previous && *previous == frameUrl))
            return;
        frames.insert(userId, frameUrl);
        m_persistTimer.once(scaled(saveDelay));
        changed.publish();
    }

    Task<QString> fetch(QString userId)
    {
        if (userId.isEmpty() || frames.containsKey(userId) || m_pending.contains(userId))
            co_return getAccessory(userId);
        m_pending.insert(userId);
        const QString stored = co_await orElse(db().read(store::findAvatarFrame, userId));
        // A screen may have learnt the frame from the server meanwhile, and that is the newer one.
        if (m_pending.remove(userId) && !frames.containsKey(userId))
            set(userId, stored);
        co_return getAccessory(userId);
    }

    void resetForAccount() override
    {
        frames.clear();
        m_pending.clear();
    }

    const QString path = AppPaths::documents() + "/avatar_frames_cache.json";
    LruMap<QString, QString> frames{capacity};
    Stream<> changed;

private:
    static void write(const QString& path, const QByteArray& json)
    {
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(json) == json.size())
            file.commit();
    }

    QByteArray toJson()
    {
        QJsonObject object;
        for (const QString& userId : frames.keys())
            object.insert(userId, *frames.find(userId));
        return Json(object).toUtf8();
    }

    QSet<QString> m_pending;
    Timer m_persistTimer{[this] { runInBackground([path = path, json = toJson()] { write(path, json); }); }};
};

FrameCache& cache()
{
    static ProcessWide<FrameCache> one;
    return one.get();
}

} // namespace

QString getAccessory(const QString& userId)
{
    const QString* const url = cache().frames.find(userId);
    return url ? *url : QString();
}

void setAccessory(const QString& userId, const QString& frameUrl)
{
    cache().set(userId, frameUrl);
}

Task<QString> fetchAndCacheAccessory(const QString& userId)
{
    return cache().fetch(userId);
}

void addListener(const QObject* owner, std::function<void()> onChange)
{
    cache().changed.listen(owner, [onChange = std::move(onChange)] {
        try {
            onChange();
        } catch (const std::exception& error) {
            detail::logIgnored(error);
        }
    });
}

void removeListener(const QObject* owner)
{
    cache().changed.forget(owner);
}

Task<> loadCache()
{
    const QJsonObject saved = co_await runInBackground([path = cache().path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? Json::parse(file.readAll()).object() : QJsonObject();
    });
    for (auto entry = saved.begin(); entry != saved.end(); ++entry)
        if (!entry.key().isEmpty() && !cache().frames.containsKey(entry.key()))
            cache().frames.insert(entry.key(), Json(entry.value()).text());
}

void clear()
{
    cache().resetForAccount();
}

} // namespace ondrel::UserAvatarFrameHelper
