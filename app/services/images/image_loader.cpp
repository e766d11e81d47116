#include "services/images/image_loader.h"

#include "core/common/assets.h"
#include "core/common/clock.h"
#include "core/common/process_wide.h"
#include "core/media/lottie_animation.h"
#include "core/network/media_cache.h"
#include "services/account/account_bound.h"

namespace ondrel {

namespace {

constexpr auto retryAfter = 30s;

bool isRemote(const ImageRequest& request)
{
    return request.source.startsWith(u"http");
}

DecodedPicture decodeFrom(const QString& place, const ImageRequest& request)
{
    const QByteArray bytes = readLocalMedia(place);
    if (request.lottie)
        return DecodedPicture::from(openLottie(bytes, request.target.box), request.animate);
    const bool drawing = resolveAsset(place).endsWith(u".svg");
    return DecodedPicture::from((drawing ? openDrawing : openPicture)(bytes, request.target), request.animate);
}

} // namespace

ImageLoader& ImageLoader::instance()
{
    static ProcessWide<ImageLoader> one;
    return one.get();
}

ImageLoader::ImageLoader()
    : m_recent(maxEntries, [this](const Picture* dropped, const auto&) { m_bytes -= dropped->cost(); })
{
    accountChanged().listen(this, [this] { clearMemory(); });
}

std::shared_ptr<Picture> ImageLoader::picture(const ImageRequest& request)
{
    Entry* const entry = find(request);
    if (!entry)
        return add(request);
    auto picture = entry->picture.lock();
    m_recent.find(picture.get());
    if (entry->retryAt != 0 && nowMs() >= entry->retryAt) {
        entry->retryAt = 0;
        start(*entry);
    }
    return picture;
}

Task<QImage> ImageLoader::load(ImageRequest request)
{
    // Whoever asks in so many words does not want to hear of an earlier failure.
    if (Entry* const entry = find(request); entry && entry->picture.lock()->status() == Picture::Status::Failed)
        entry->picture.reset();
    const auto wanted = picture(request);
    if (wanted->status() == Picture::Status::Loading) {
        const Completer<> settled;
        wanted->changed().listen(wanted.get(), [settled] { settled.complete(); });
        co_await settled.task();
    }
    if (wanted->status() == Picture::Status::Failed)
        throw Error("图片加载失败");
    co_return wanted->image();
}

void ImageLoader::evict(const QString& source)
{
    for (const Entry& entry : m_entries.take(source))
        if (const auto picture = m_recent.remove(entry.picture.lock().get()))
            m_bytes -= (*picture)->cost();
}

void ImageLoader::clearMemory()
{
    m_entries.clear();
    m_recent.clear();
}

ImageLoader::Entry* ImageLoader::find(const ImageRequest& request)
{
    if (const auto sizes = m_entries.find(request.source); sizes != m_entries.end())
        for (Entry& entry : *sizes)
            if (entry.request == request && !entry.picture.expired())
                return &entry;
    return nullptr;
}

std::shared_ptr<Picture> ImageLoader::add(const ImageRequest& request)
{
    forgetDropped();
    QList<Entry>& sizes = m_entries[request.source];
    sizes.removeIf([](const Entry& entry) { return entry.picture.expired(); });
    QImage standIn;
    QSize naturalSize;
    for (const Entry& other : std::as_const(sizes)) {
        const auto candidate = other.picture.lock();
        const bool suits = other.request.target.fit == ImageFit::Contain || request.target.fit == ImageFit::Cover;
        if (suits && candidate->image().width() > standIn.width()) {
            standIn = candidate->image();
            naturalSize = candidate->naturalSize();
        }
    }
    // Its animation's coroutine ends before its frames go.
    const std::shared_ptr<Picture> picture(new Picture(standIn, naturalSize), deleteNow);
    const Entry entry{request, picture};
    sizes.append(entry);
    start(entry);
    return picture;
}

void ImageLoader::forgetDropped()
{
    if (m_entries.size() < m_sweepAt)
        return;
    m_entries.removeIf([](const decltype(m_entries)::iterator& sizes) {
        return std::all_of(sizes->cbegin(), sizes->cend(), [](const Entry& entry) { return entry.picture.expired(); });
    });
    m_sweepAt = 2 * std::max(m_entries.size(), maxEntries);
}

void ImageLoader::start(const Entry& entry)
{
    // What is on disk must not queue behind a slow server.
    const bool absent = isRemote(entry.request) && MediaCache::instance().cachedFile(entry.request.source).isEmpty();
    enqueue(absent ? m_downloads : m_decodes, entry);
}

void ImageLoader::enqueue(Lane& lane, Entry entry)
{
    lane.waiting.push_back(std::move(entry));
    if (lane.places > 0)
        serve(&lane);
}

Task<> ImageLoader::serve(Lane* lane)
{
    --lane->places;
    const Finally leave(this, [lane] { ++lane->places; });
    while (!lane->waiting.empty()) {
        const Entry entry = std::move(lane->waiting.back());
        lane->waiting.pop_back();
        if (auto picture = entry.picture.lock())
            co_await (this->*lane->work)(entry.request, std::move(picture));
    }
}

Task<> ImageLoader::download(ImageRequest request, std::shared_ptr<Picture> picture)
{
    if (co_await succeeds(MediaCache::instance().fetch(request.source, {}, MediaCache::maxPictureBytes))) {
        enqueue(m_decodes, {request, picture});
        co_return;
    }
    if (Entry* const entry = find(request))
        entry->retryAt = nowMs() + scaled(retryAfter).count();
    picture->setFailed();
    remember(request, picture);
}

Task<> ImageLoader::decode(ImageRequest request, std::shared_ptr<Picture> picture)
{
    const QString place = isRemote(request) ? MediaCache::instance().cachedFile(request.source) : request.source;
    DecodedPicture decoded = co_await orElse(runInBackground([place, request] { return decodeFrom(place, request); }));
    if (decoded.first.image.isNull()) {
        // It may be the page of a captive portal, which must not outlive the session.
        if (isRemote(request))
            MediaCache::instance().remove(request.source);
        picture->setFailed();
    } else {
        m_recent.remove(picture.get());
        picture->setDecoded(std::move(decoded));
    }
    remember(request, picture);
}

void ImageLoader::remember(const ImageRequest& request, const std::shared_ptr<Picture>& picture)
{
    const Entry* const entry = find(request);
    if (!entry || entry->picture.lock() != picture || picture->cost() > maxBytes)
        return;
    m_bytes += picture->cost();
    m_recent.insert(picture.get(), picture);
    while (m_bytes > maxBytes)
        m_recent.evictOldest();
}

} // namespace ondrel
