#pragma once

#include "core/common/lru_map.h"
#include "core/media/picture.h"

#include <deque>

namespace ondrel {

struct ImageRequest {
    /// An http address (used as it is), an asset path, a local path, or a "file://" or Base64 "data:" address.
    QString source;
    DecodeTarget target;
    /// Otherwise only the first frame is decoded.
    bool animate = false;
    /// The source is a Lottie animation.
    bool lottie = false;

    bool operator==(const ImageRequest&) const = default;
};

/// The one loader of pictures. It remembers the last 100 within 80 MiB, and beyond those every picture that somebody
/// still holds, so a screen with more pictures than that never reloads them. Downloads go through `MediaCache`.
class ImageLoader : public QObject {
public:
    static constexpr qsizetype maxEntries = 100;
    static constexpr qsizetype maxBytes = 80 << 20;

    static ImageLoader& instance();

    ImageLoader();

    /// The picture, ready at once when it is in memory. Otherwise it is queued, the newest request first, and dropped
    /// from the queue when nobody holds it any more.
    std::shared_ptr<Picture> picture(const ImageRequest& request);

    /// The first frame, for whoever needs the pixels themselves or wants them cached ahead. Fails with an `Error`.
    Task<QImage> load(ImageRequest request);

    /// Forgets every size of one source.
    void evict(const QString& source);
    /// `MediaCache::clear` does the same for the disk.
    void clearMemory();

private:
    struct Entry {
        ImageRequest request;
        std::weak_ptr<Picture> picture;
        /// When a failed download is worth another try; 0 when there is nothing to retry.
        qint64 retryAt = 0;
    };

    /// Entries that wait for one of a few places.
    struct Lane {
        Task<> (ImageLoader::*work)(ImageRequest, std::shared_ptr<Picture>);
        int places;
        std::deque<Entry> waiting;
    };

    Entry* find(const ImageRequest& request);
    std::shared_ptr<Picture> add(const ImageRequest& request);
    void start(const Entry& entry);
    void enqueue(Lane& lane, Entry entry);
    Task<> serve(Lane* lane);
    Task<> download(ImageRequest request, std::shared_ptr<Picture> picture);
    Task<> decode(ImageRequest request, std::shared_ptr<Picture> picture);
    void remember(const ImageRequest& request, const std::shared_ptr<Picture>& picture);
    void forgetDropped();

    /// By source.
    QHash<QString, QList<Entry>> m_entries;
    qsizetype m_sweepAt = 0;
    qsizetype m_bytes = 0;
    LruMap<const Picture*, std::shared_ptr<Picture>> m_recent;
    Lane m_downloads{&ImageLoader::download, 12};
    Lane m_decodes{&ImageLoader::decode, 3};
};

} // namespace ondrel
