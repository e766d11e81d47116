/*
 * Plays one voice note at a time, caches remote ones as files and holds the choice between
 * earpiece and speaker. A play request stops the voice before it, resolves the address and starts
 * a coroutine that finds or downloads the file and then opens the player. The current id is set as
 * that coroutine begins and the playing id only once the player has opened; stopping resets both.
 * Downloads belong to an object of their own, so stopping a voice leaves them running for the next
 * request.
 */
#include "services/message/voice_playback.h"

#include "core/common/process_wide.h"
#include "core/media/media_player.h"
#include "core/network/downloader.h"
#include "core/network/secure_storage_helper.h"
#include "core/platform/app_paths.h"
#include "services/account/account_bound.h"
#include "services/app_lifecycle.h"
#include "services/images/image_url.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QtEndian>

namespace ondrel {

namespace {

constexpr qint64 smallestVoiceFile = 100;
// 64 << 20 is 67,108,864 bytes, the limit handed to the downloader for one voice.
constexpr qint64 largestVoiceFile = 64 << 20;

class VoicePlayer : public AccountBound {
public:
    using OnError = std::function<void(QString)>;

    VoicePlayer()
    {
        m_player.ended.listen(this, [this] { stop(); });
        m_player.failed.listen(this, [this](const QString& reason) { fail("播放失败: " + reason); });
        appLifecycleProvider().listen(this, [this](AppLifecycle lifecycle) {
            if (lifecycle == AppLifecycle::Paused)
                stop();
        });
    }

    static VoicePlayer& instance()
    {
        static ProcessWide<VoicePlayer> one;
        return one.get();
    }

    Task<> start(QString source, QString audioId, OnError onError)
    {
        // Ties this run to the scope that stop() cancels, so a voice can be given up while it
        // still waits for its file or for the player.
        co_await m_starting.restart();
        // Set before the download, so a second press during loading is recognised as the same
        // voice and stops it.
        currentId = audioId;
        m_onError = std::move(onError);
        if (source.isEmpty())
            co_return fail("音频地址无效");
        // When the download gives no file, the web address itself is opened instead. The size
        // check below applies to local files only.
        if (isWebUrl(source))
            source = (co_await VoiceCacheManager::getCachedFilePath(source)).value_or(source);
        else if (const QFileInfo file(source); !file.isFile() || file.size() < smallestVoiceFile)
            co_return fail("本地音频文件不存在或无效");
        try {
            co_await m_player.open(source);
            m_player.play();
            // Follows the open, which may throw, so a voice that could not be opened is never
            // shown as playing.
            playingId.set(audioId);
        } catch (const std::exception& error) {
            fail("播放失败: " + errorText(error));
        }
    }

    // Leaves the error callback in place, because fail() calls this first and takes the callback
    // afterwards.
    void stop()
    {
        m_starting.cancel();
        m_player.close();
        currentId.reset();
        playingId.set({});
    }

    std::optional<QString> currentId;
    State<std::optional<QString>> playingId;

protected:
    void resetForAccount() override { stop(); }

private:
    void fail(const QString& message)
    {
        stop();
        // By now the ids are reset, so the callback finds no current voice. The exchange empties
        // the member, so one start reports at most one failure.
        if (const OnError onError = std::exchange(m_onError, {}))
            onError(message);
    }

    MediaPlayer m_player{MediaPlayer::Output::Sound};
    OnError m_onError;
    TaskScope m_starting;
};

/// Downloads go on when their voice is stopped, and a second request joins the first.
class VoiceDownloads : public QObject {
public:
    Task<bool> fetch(const QString& url, const QString& path)
    {
        // Finished downloads are dropped first, so a file that failed or has since disappeared is
        // fetched again, while a request for a path still being loaded gets the running task.
        m_running.removeIf([](const auto& download) { return !download.value().isRunning(); });
        if (!m_running.contains(path))
            m_running.insert(path, succeeds(Downloader::toFile(this, QUrl(url), path, {.maxBytes = largestVoiceFile})));
        return m_running.value(path);
    }

private:
    QHash<QString, Task<bool>> m_running;
};

QString cacheFileOf(const QString& url)
{
    // The first 8 of the 32 digest bytes become a decimal number of at most 20 digits. The name is
    // thus the same in every run and free of characters from the address; the fixed byte order
    // keeps it equal on all processors.
    const QByteArray digest = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256);
    return AppPaths::documents() + "/voice_cache/voice_" + QString::number(qFromBigEndian<quint64>(digest.data())) +
           ".m4a";
}

class VoicePlayModeNotifier : public QObject {
public:
    VoicePlayModeNotifier() { load(); }

    static VoicePlayModeNotifier& instance()
    {
        static ProcessWide<VoicePlayModeNotifier> one;
        return one.get();
    }

    bool toggleMode()
    {
        // The user's choice holds over a stored one that is still on its way.
        cancelTasks(this);
        isEarpiece.set(!isEarpiece.get());
        SecureStorageHelper::write(key, isEarpiece.get() ? "earpiece" : "speaker");
        return isEarpiece.get();
    }

    State<bool> isEarpiece;

private:
    static constexpr char key[] = "voice_play_mode";

    // Any stored value other than "earpiece" means the speaker.
    Task<> load() { isEarpiece.set(co_await SecureStorageHelper::read(key) == u"earpiece"); }
};

} // namespace

const State<std::optional<QString>>& playingAudioIdProvider()
{
    return VoicePlayer::instance().playingId;
}

void VoicePlayerManager::play(const QString& address, const QString& audioId, const QObject* owner,
                              std::function<void(QString)> onError)
{
    // Must be read before stopCurrent(), which resets the id. With "a" current, a request for "a"
    // only stops it, while one for "b" stops "a" and starts "b".
    const bool wasCurrent = currentAudioId() == audioId;
    stopCurrent();
    if (wasCurrent)
        return;
    const QString source = address.startsWith(u"file://") ? address.sliced(7) : resolveMediaUrl(address);
    VoicePlayer::instance().start(source, audioId, [owner = QPointer(owner), onError](const QString& message) {
        if (owner)
            onError(message);
    });
}

void VoicePlayerManager::stopCurrent()
{
    VoicePlayer::instance().stop();
}

std::optional<QString> VoicePlayerManager::currentAudioId()
{
    return VoicePlayer::instance().currentId;
}

Task<std::optional<QString>> VoiceCacheManager::getCachedFilePath(QString url)
{
    static ProcessWide<VoiceDownloads> downloads;
    const QString path = cacheFileOf(url);
    // A missing file has size 0, so absent and empty files both count as not cached. The check
    // runs again after the download, and the file on disk decides the result, not the download's
    // answer.
    const auto isCached = [&] { return QFileInfo(path).size() > 0; };
    if (!isCached())
        co_await downloads.get().fetch(url, path);
    co_return isCached() ? std::optional(path) : std::nullopt;
}

const State<bool>& voicePlayModeProvider()
{
    return VoicePlayModeNotifier::instance().isEarpiece;
}

bool toggleVoicePlayMode()
{
    return VoicePlayModeNotifier::instance().toggleMode();
}

} // namespace ondrel
