#pragma once

#include "core/common/task.h"
#include "core/network/progress.h"

#include <QHash>

namespace ondrel {

/// The disk cache of pictures and videos, as the server sent them. Beyond its capacity the files that were used longest
/// ago go.
class MediaCache : public QObject {
public:
    /// The longest file that is read into memory.
    static constexpr qint64 maxPictureBytes = 128 << 20;

    static MediaCache& instance();

    explicit MediaCache(qint64 capacity = qint64(512) << 20);

    /// The path of the address's file, or an empty text when it is not cached.
    QString cachedFile(const QString& url) const;

    /// The path of the address's file, which is downloaded first when it is not cached. All callers share one download,
    /// and it runs to its end even when they have gone. Fails with an `ApiException`.
    Task<QString> fetch(const QString& url, Progress onProgress = {}, std::optional<qint64> maxBytes = {});
    /// What the file of `fetch` holds.
    Task<QByteArray> bytes(QString url);

    void remove(const QString& url);
    Task<> clear();

private:
    struct Download {
        Task<QString> task;
        QList<Progress> watchers;
    };

    QString pathFor(const QString& url) const;
    Task<QString> download(QString url, std::optional<qint64> maxBytes);
    Task<> trim();

    QString m_folder;
    qint64 m_capacity;
    /// How much may be added before the folder is measured again.
    qint64 m_room = 0;
    Task<> m_trimming;
    QHash<QString, Download> m_downloads;
};

/// What `QFile` opens for an asset path, a local path or a "file://" address.
QString localMediaPath(const QString& source);

/// The bytes of an asset path, a local path, a "file://" address or a Base64 "data:" address. Blocks; throws `Error`.
QByteArray readLocalMedia(const QString& source);

} // namespace ondrel
