/*
 * Keeps downloaded media in one folder, under names derived from their addresses. A fetch first
 * looks for the file, then joins a running download or starts one, and a finished download is
 * charged against the remaining room. When that room is used up, a background pass measures the
 * folder and deletes the oldest files. The file's modification time serves as its time of last
 * use, so no separate index is needed.
 */
#include "core/network/media_cache.h"

#include "core/common/assets.h"
#include "core/common/clock.h"
#include "core/common/process_wide.h"
#include "core/network/downloader.h"
#include "core/platform/app_paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>

namespace ondrel {

namespace {

constexpr int retries = 3;

// A failure without an HTTP status counts as 500 and is retried; a 404 is final.
bool isWorthRetrying(const ApiException& failure)
{
    return failure.code().value_or(500) >= 500;
}

/// Deletes the oldest files until a tenth of the capacity is free, and tells how much is free.
qint64 trimFolder(const QString& folder, qint64 capacity)
{
    // QDir::Time puts the newest first, so `takeLast` below yields the oldest.
    QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Time);
    qint64 total = 0;
    for (const QFileInfo& file : files)
        total += file.size();
    // With a capacity of 1000, a total of 1100 is brought down to 900 or less, while a total of
    // 950 is left alone. The margin keeps the next few downloads from trimming again.
    const qint64 goal = total > capacity ? capacity - capacity / 10 : total;
    // The newest stays whatever its size: somebody is about to open it.
    while (total > goal && files.size() > 1) {
        const QFileInfo oldest = files.takeLast();
        total -= oldest.size();
        QFile::remove(oldest.filePath());
    }
    return capacity - total;
}

} // namespace

MediaCache& MediaCache::instance()
{
    static ProcessWide<MediaCache> one;
    return one.get();
}

MediaCache::MediaCache(qint64 capacity) : m_folder(AppPaths::cache() + "/media"), m_capacity(capacity) {}

// The hash covers the whole address, so another query means another file. The extension is taken
// from before the query: "b.jpg?x=1" gives ".jpg", and an address without one gives no suffix.
QString MediaCache::pathFor(const QString& url) const
{
    static const QRegularExpression extension(R"(^[^?#]*(\.[A-Za-z0-9]{1,5})(?:[?#]|$))");
    return m_folder + '/' + QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex().left(40) +
           extension.match(url).captured(1);
}

QString MediaCache::cachedFile(const QString& url) const
{
    QFile file(pathFor(url));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Marks the file as just used, since `trimFolder` goes by this time.
    file.setFileTime(QDateTime::currentDateTimeUtc(), QFile::FileModificationTime);
    return file.fileName();
}

// `maxBytes` counts only in the call that starts the download; those who join share its limit and
// its outcome.
Task<QString> MediaCache::fetch(const QString& url, Progress onProgress, std::optional<qint64> maxBytes)
{
    if (!m_downloads.contains(url)) {
        const Task<QString> task = download(url, maxBytes);
        // A cached file ends the task before it ever waits, so no entry is made that nobody would
        // remove.
        if (!task.isRunning())
            return task;
        m_downloads[url].task = task;
    }
    m_downloads[url].watchers.append(std::move(onProgress));
    return m_downloads[url].task;
}

Task<QString> MediaCache::download(QString url, std::optional<qint64> maxBytes)
{
    if (QString cached = cachedFile(url); !cached.isEmpty())
        co_return cached;
    // Runs on success and on failure alike, so that a failed address can be fetched anew.
    const Finally forget(this, [this, url] { m_downloads.remove(url); });
    const Progress report(this, [this, url](qint64 done, qint64 total) {
        // `value` gives a copy, so a watcher may change the table of downloads while the loop
        // runs.
        for (const Progress& watcher : m_downloads.value(url).watchers)
            watcher(done, total);
    });
    const QString path = pathFor(url);
    for (int attempt = 0;; ++attempt) {
        try {
            co_await Downloader::toFile(this, QUrl(url), path, {.maxBytes = maxBytes, .onProgress = report});
            break;
        } catch (const ApiException& failure) {
            // Three retries make four attempts in all.
            if (attempt == retries || !isWorthRetrying(failure))
                throw;
        }
        // Stands outside the handler because C++ allows no co_await within a catch block.
        co_await delay(100ms);
    }
    // The room starts at 0, so the first download to finish brings on the first measurement.
    m_room -= QFileInfo(path).size();
    if (m_room < 0 && !m_trimming.isRunning())
        m_trimming = trim();
    co_return path;
}

Task<> MediaCache::trim()
{
    // What arrives meanwhile may or may not have been measured, so it is counted again.
    m_room = 0;
    const qint64 room =
        co_await runInBackground([folder = m_folder, capacity = m_capacity] { return trimFolder(folder, capacity); });
    // Downloads that ended during the measurement have pushed the room below 0. If 100 was found
    // free and 150 arrived, -50 remains and another pass is due. Without new arrivals a negative
    // room, as from one oversized file, does not repeat the pass.
    const bool grew = m_room < 0;
    m_room += room;
    if (grew && m_room < 0)
        co_await trim();
}

Task<QByteArray> MediaCache::bytes(QString url)
{
    const QString path = co_await fetch(url, {}, maxPictureBytes);
    co_return co_await runInBackground([path] { return readLocalMedia(path); });
}

void MediaCache::remove(const QString& url)
{
    QFile::remove(pathFor(url));
}

Task<> MediaCache::clear()
{
    co_await runInBackground([folder = m_folder] { QDir(folder).removeRecursively(); });
}

QString localMediaPath(const QString& source)
{
    return source.startsWith(u"assets/")   ? resolveAsset(source)
           : source.startsWith(u"file://") ? source.mid(7)
                                           : source;
}

QByteArray readLocalMedia(const QString& source)
{
    if (source.startsWith(u"data:"))
        return QByteArray::fromBase64(source.section(',', 1).toLatin1());
    const QString path = localMediaPath(source);
    // A device or a pipe would never end.
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        throw Error("本地文件不存在");
    if (info.size() > MediaCache::maxPictureBytes)
        throw Error("文件过大");
    return file.readAll();
}

} // namespace ondrel
