/*
 * Draws asset pictures, and shortens start-up by drawing those of the last start ahead on a worker
 * thread. `prepare()` reads the recorded list and queues it; the worker moves each picture from
 * the queue through `m_drawing` to `m_ready`, where `take()` collects it. Meanwhile `take()` notes
 * what is asked for, and when recording ends that becomes the list for the next start. One mutex
 * guards what the two threads share. A caller that gets nullopt has to draw the picture itself.
 */
#include "shared/kit/start_pictures.h"

#include "core/common/assets.h"
#include "core/common/cores.h"
#include "core/common/process_wide.h"
#include "core/media/svg_drawing.h"
#include "core/platform/app_paths.h"
#include "shared/kit/paint.h"

#include <QFile>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace ondrel {

namespace {

/// In the light theme its "_Light" variant where there is one.
QString fileOf(const AssetPicture& picture)
{
    const QString& path = picture.path;
    const qsizetype dot = path.lastIndexOf('.');
    // The suffix goes before the extension: "a/b.svg" becomes "a/b_Light.svg". A path that already
    // names the light variant is left alone.
    const bool wantsLight = !picture.dark && dot > 0 && !path.contains(u"_Light.");
    return resolveAsset(wantsLight ? QString(path).insert(dot, "_Light") : path);
}

} // namespace

QImage renderAsset(const AssetPicture& picture)
{
    const QString file = fileOf(picture);
    if (file.isEmpty() || picture.size.isEmpty())
        return {};

    QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    SmoothPainter painter(&image);
    // Fits the natural size into the requested one by `fit` and centres it, so a 100 × 50 source
    // kept in proportion in 40 × 40 is drawn 40 × 20, ten pixels from the top.
    const auto target = [&](QSizeF natural) {
        return centeredIn(image.rect(), natural.scaled(picture.size, picture.fit));
    };
    if (file.endsWith(u".svg")) {
        QFile source(file);
        const SvgDrawing drawing(source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray());
        drawing.render(painter, target(drawing.viewBox()));
    } else {
        const QImage source(file);
        painter.drawImage(target(source.size()), source);
    }
    // SourceIn replaces the colour and keeps the coverage of what was drawn. With a fully
    // transparent tint it would wipe the picture, so that value means no tint.
    if (qAlpha(picture.tint) > 0) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), QColor::fromRgba(picture.tint));
    }
    // The painter has to let go of the image before it is handed on.
    painter.end();
    return image;
}

namespace {

/// The first frames draw a few dozen; a longer list is not one of start-up.
constexpr qsizetype mostPictures = 64;
// In bytes, 65536; a larger file is not read at all.
constexpr qint64 longestList = 64 << 10;
// In pixels. A square of this side takes 64 MiB, so the limit on bytes below still has to be
// checked.
constexpr int largestSide = 4096;
/// Of pictures drawn ahead at once.
constexpr qint64 mostBytes = 32 << 20;
/// Recording ends this long after it began at the latest, should nothing be drawn.
constexpr std::chrono::seconds longestRecording(30);

// Six fields with tabs between them, in the order `pictureOf()` reads: a.svg at 48 × 48, kept in
// proportion, tinted opaque red and dark gives "a.svg 48 48 1 ffff0000 1".
QByteArray lineOf(const AssetPicture& picture)
{
    return QString("%1\t%2\t%3\t%4\t%5\t%6\n")
        .arg(picture.path)
        .arg(picture.size.width())
        .arg(picture.size.height())
        .arg(int(picture.fit))
        .arg(picture.tint, 8, 16, QChar('0'))
        .arg(int(picture.dark))
        .toUtf8();
}

// The inverse of `lineOf()`. The file may be damaged or from a start with other assets, so each
// number must parse, both sides must lie in 1 to 4096, and the asset must exist. The flags in
// `read` tell a failed number from a real 0.
std::optional<AssetPicture> pictureOf(QByteArrayView line)
{
    const QStringList fields = QString::fromUtf8(line).trimmed().split('\t');
    if (fields.size() != 6)
        return std::nullopt;
    bool read[5] = {};
    const QSize size(fields[1].toInt(&read[0]), fields[2].toInt(&read[1]));
    const int fit = fields[3].toInt(&read[2]);
    const QRgb tint = fields[4].toUInt(&read[3], 16);
    const int dark = fields[5].toInt(&read[4]);
    const auto within = [](int side) { return side > 0 && side <= largestSide; };
    if (!std::all_of(std::begin(read), std::end(read), std::identity()) || !within(size.width()) ||
        !within(size.height()) || fit < Qt::IgnoreAspectRatio || fit > Qt::KeepAspectRatioByExpanding ||
        resolveAsset(fields[0]).isEmpty())
        return std::nullopt;
    return AssetPicture{fields[0], size, Qt::AspectRatioMode(fit), tint, dark != 0};
}

bool drawsText(const AssetPicture& picture)
{
    QFile file(fileOf(picture));
    return file.fileName().endsWith(u".svg") && file.open(QIODevice::ReadOnly) && file.readAll().contains("<text");
}

// A picture waiting to be taken is in one place at a time: `m_queue`, `m_drawing` or `m_ready`.
// Each move between them happens under the mutex, so `take()` sees a consistent state.
class Ahead : public QObject {
public:
    ~Ahead() override
    {
        // The thread ends after the picture it is drawing.
        const std::scoped_lock lock(m_mutex);
        m_queue.clear();
    }

    void start(const QString& listFile, std::chrono::milliseconds recording)
    {
        // Only the first call counts; the list and the thread are set up once.
        if (!m_file.isEmpty())
            return;
        m_file = listFile;
        m_recordingFor = recording;
        QFile list(listFile);
        qint64 bytes = 0;
        if (list.size() <= longestList && list.open(QIODevice::ReadOnly))
            while (!list.atEnd() && m_listed.size() < mostPictures) {
                const std::optional<AssetPicture> picture = pictureOf(list.readLine(4096));
                if (!picture || m_listed.contains(*picture))
                    continue;
                // Four bytes a pixel: a 1000 × 1000 picture counts 4,000,000, so eight fit in the
                // 33,554,432 allowed and a ninth ends the reading.
                bytes += qint64(picture->size.width()) * picture->size.height() * 4;
                if (bytes > mostBytes)
                    break;
                m_listed.append(*picture);
            }
        // No lock is needed yet, as the thread that shares the queue starts below.
        m_queue.assign(m_listed.cbegin(), m_listed.cend());
        m_recording = true;
        if (!m_queue.empty()) {
            m_thread = startOffThisCore([this] { drawAll(); });
        }
        QTimer::singleShot(longestRecording, this, [this] { endRecording(); });
    }

    std::optional<QImage> take(const AssetPicture& picture)
    {
        std::unique_lock lock(m_mutex);
        // From the first picture drawn, which a slow start draws late.
        if (m_recording && m_seen.isEmpty())
            QTimer::singleShot(m_recordingFor, this, [this] { endRecording(); });
        // Must come after the check above, which knows the first picture by `m_seen` still being
        // empty. Duplicates are skipped, and the order is that of the first request.
        if (m_recording && m_seen.size() < mostPictures && !m_seen.contains(picture))
            m_seen.append(picture);
        // Waits only if this very picture is being drawn, and releases the mutex meanwhile so that
        // the worker can deliver it.
        m_drawn.wait(lock, [&] { return m_drawing != picture; });
        for (auto ready = m_ready.begin(); ready != m_ready.end(); ++ready)
            if (ready->first == picture) {
                QImage image = std::move(ready->second);
                // Each image is handed out once; asking again gives nullopt.
                m_ready.erase(ready);
                return image;
            }
        // Not begun yet: this thread draws it now.
        std::erase(m_queue, picture);
        return std::nullopt;
    }

    bool isDrawing()
    {
        const std::scoped_lock lock(m_mutex);
        return !m_queue.empty() || m_drawing;
    }

private:
    void drawAll()
    {
        for (;;) {
            AssetPicture next;
            {
                const std::scoped_lock lock(m_mutex);
                if (m_queue.empty())
                    return;
                next = m_queue.front();
                m_queue.pop_front();
                // Set under the same lock as the removal from the queue. Otherwise `take()` could
                // find the picture nowhere and draw it a second time.
                m_drawing = next;
            }
            // Text takes the application's font, which may not be set yet: such a picture is left to the UI thread.
            QImage image = drawsText(next) ? QImage() : renderAsset(next);
            {
                const std::scoped_lock lock(m_mutex);
                m_drawing.reset();
                // Stored under the lock that clears `m_drawing`, so a woken `take()` finds it.
                // After recording has ended the image is dropped.
                if (m_recording && !image.isNull())
                    m_ready.emplace_back(std::move(next), std::move(image));
            }
            // Needed even when no image was kept, or a `take()` waiting for this picture would not
            // wake.
            m_drawn.notify_all();
        }
    }

    void endRecording()
    {
        QList<AssetPicture> seen;
        {
            const std::scoped_lock lock(m_mutex);
            // Two timers can lead here, the one from `start()` and the one from the first
            // `take()`; the later finds the flag cleared and does nothing.
            if (!std::exchange(m_recording, false))
                return;
            // What this start did not ask for is not kept for later.
            m_queue.clear();
            m_ready.clear();
            seen = m_seen;
        }
        // A start that drew nothing says nothing of the next.
        if (seen.isEmpty() || seen == m_listed)
            return;
        // Replaces the old list only on `commit()`, so an interrupted write leaves that one whole.
        // The mutex is free by now, and `take()` does not wait for the disk.
        QSaveFile list(m_file);
        if (!list.open(QIODevice::WriteOnly))
            return;
        for (const AssetPicture& picture : seen)
            list.write(lineOf(picture));
        list.commit();
    }

    QString m_file;
    std::chrono::milliseconds m_recordingFor{};
    QList<AssetPicture> m_listed;
    // Guards `m_queue`, `m_drawing`, `m_ready`, `m_seen` and `m_recording`. The members set in
    // `start()` are not touched by the worker.
    std::mutex m_mutex;
    std::condition_variable m_drawn;
    std::deque<AssetPicture> m_queue;
    std::optional<AssetPicture> m_drawing;
    std::list<std::pair<AssetPicture, QImage>> m_ready;
    QList<AssetPicture> m_seen;
    bool m_recording = false;
    /// Last, so that it has ended before the rest goes.
    std::jthread m_thread;
};

Ahead& ahead()
{
    static ProcessWide<Ahead> one;
    return one.get();
}

} // namespace

namespace StartPictures {

QString listFile()
{
    return AppPaths::cache() + "/start-pictures";
}

void prepare(const QString& listFile, std::chrono::milliseconds recording)
{
    ahead().start(listFile, recording);
}

std::optional<QImage> take(const AssetPicture& picture)
{
    return ahead().take(picture);
}

bool isDrawing()
{
    return ahead().isDrawing();
}

} // namespace StartPictures

} // namespace ondrel
