/*
 * Decodes bitmaps and SVG drawings into frames sized for a target box. Bitmaps are checked by
 * format and size before any pixel is decoded, then read frame by frame, starting over after the
 * last; a drawing is rendered once, when it is opened. Both work out a scale from the target,
 * apply it to the natural size and cut out the middle part that the box shows. Bad input throws an
 * Error.
 */
#include "core/media/picture_decoder.h"

#include "core/common/clock.h"
#include "core/common/error.h"
#include "core/media/svg_drawing.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace ondrel {

namespace {

constexpr qint64 megapixel = 1'000'000;
constexpr int maxSide = 32767;

/// The formats that strangers may send us, with the most pixels of each. JPEG is reduced while it is read.
qint64 pixelLimit(const QByteArray& format)
{
    static const QHash<QByteArray, qint64> limits{{"jpeg", 120 * megapixel}, {"png", 40 * megapixel},
                                                  {"webp", 40 * megapixel},  {"bmp", 40 * megapixel},
                                                  {"tiff", 40 * megapixel},  {"gif", 8 * megapixel}};
    // A format that is not listed gives 0, which the callers take as unsupported.
    return limits.value(format);
}

QSize upright(const QImageReader& reader, QSize size)
{
    // A photo stored as 4000x3000 with a quarter turn is 3000x4000 upright. Swapping twice changes
    // nothing, so the same call also leads from upright back to stored.
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? size.transposed() : size;
}

QSize scaledBy(QSize size, double factor)
{
    // A thin picture keeps at least one pixel: 2000x1 at 0.1 would round to 200x0 and becomes
    // 200x1.
    return (QSizeF(size) * factor).toSize().expandedTo({1, 1});
}

/// The middle of a picture of this size that shows in the target's box.
QRect shownPart(QSize size, const DecodeTarget& target)
{
    if (target.fit == ImageFit::Contain || target.box.isEmpty())
        return {{}, size};
    // The largest area with the box's proportions that fits in the picture. For 133x100 and a box
    // of 100x100 that is 100x100, starting at (16, 0).
    const QSize part = QSizeF(target.box).scaled(size, Qt::KeepAspectRatio).toSize().expandedTo({1, 1});
    return {QPoint((size.width() - part.width()) / 2, (size.height() - part.height()) / 2), part};
}

class BitmapFrames : public FrameSource {
public:
    BitmapFrames(const QByteArray& bytes, const DecodeTarget& target) : m_target(target)
    {
        m_buffer.setData(bytes);
        m_buffer.open(QIODevice::ReadOnly);
        // Tied to no thread, as each frame may be read on a different worker.
        m_buffer.moveToThread(nullptr);
        rewind();
        const qint64 limit = pixelLimit(m_reader->format());
        m_naturalSize = limit > 0 ? upright(*m_reader, m_reader->size()) : QSize();
        if (m_naturalSize.isEmpty())
            throw Error("无法识别的图片");
        const auto [width, height] = std::pair<qint64, qint64>(m_naturalSize.width(), m_naturalSize.height());
        if (std::max(width, height) > maxSide || width * height > limit)
            throw Error("图片尺寸过大");
        // Bitmaps are never enlarged, only reduced.
        m_size = scaledBy(m_naturalSize, std::min(1.0, target.scaleFor(m_naturalSize)));
        // The reader scales before it turns the picture, so it needs the size in stored
        // orientation. Other formats are scaled after reading.
        if (m_reader->format() == "jpeg")
            m_reader->setScaledSize(upright(*m_reader, m_size));
        // A count of 0 means that the reader cannot tell; the picture then stands still.
        if (m_reader->supportsAnimation())
            m_frameCount = std::max(1, m_reader->imageCount());
    }

    QSize naturalSize() const override { return m_naturalSize; }
    int frameCount() const override { return m_frameCount; }

    PictureFrame next() override
    {
        if (m_framesRead == m_frameCount)
            rewind();
        QImage image = m_reader->read();
        if (image.isNull())
            throw Error("图片已损坏");
        ++m_framesRead;
        // Animations are authored for browsers, which read a delay of next to nothing as a tenth of a second.
        const std::chrono::milliseconds delay(m_reader->nextImageDelay());
        // A delay of 10 ms becomes 100 ms, while 20 ms is kept.
        return {reduced(std::move(image)), delay < 20ms ? 100ms : delay};
    }

private:
    void rewind()
    {
        m_buffer.seek(0);
        // The reader only moves forward, so a new round needs a new one from the start of the
        // buffer.
        m_reader = std::make_unique<QImageReader>(&m_buffer);
        m_reader->setAutoTransform(true);
        m_framesRead = 0;
    }

    QImage reduced(QImage image) const
    {
        // Both formats have 32 bits a pixel, which Picture needs to compare frames. Premultiplied
        // alpha keeps the colour of transparent pixels from bleeding into the edges when scaling.
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        // The proportions are already in m_size; keeping them again could miss it by a pixel
        // through rounding.
        image = image.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QRect part = shownPart(m_size, m_target);
        return part == image.rect() ? image : image.copy(part);
    }

    DecodeTarget m_target;
    QBuffer m_buffer;
    std::unique_ptr<QImageReader> m_reader;
    QSize m_naturalSize;
    QSize m_size;
    int m_frameCount = 1;
    int m_framesRead = 0;
};

class DrawingFrame : public FrameSource {
public:
    DrawingFrame(const QByteArray& svg, const DecodeTarget& target)
    {
        const SvgDrawing renderer(svg);
        if (!renderer.isValid())
            throw Error("图片已损坏");
        m_naturalSize = renderer.defaultSize();
        // Without the upper limit of 1 that bitmaps have, as a drawing stays sharp when enlarged.
        const QSize size = scaledBy(m_naturalSize, target.scaleFor(m_naturalSize));
        const QRect part = shownPart(size, target);
        m_image = QImage(part.size(), QImage::Format_ARGB32_Premultiplied);
        m_image.fill(Qt::transparent);
        QPainter painter(&m_image);
        // The whole drawing is shifted so that the visible part lands at the image's origin: a
        // part that starts at (16, 0) puts the drawing at (-16, 0).
        renderer.render(painter, QRect(-part.topLeft(), size));
    }

    QSize naturalSize() const override { return m_naturalSize; }
    int frameCount() const override { return 1; }
    PictureFrame next() override { return {m_image}; }

private:
    QSize m_naturalSize;
    QImage m_image;
};

} // namespace

double DecodeTarget::scaleFor(QSizeF picture) const
{
    const double across = box.width() / picture.width();
    const double down = box.height() / picture.height();
    // With neither side given, the picture keeps its natural size.
    if (across <= 0 && down <= 0)
        return 1;
    // For 800x600 in a box of 200x300, the factors are 0.25 and 0.5: Contain takes 0.25 (200x150),
    // Cover 0.5 (400x300). A box of 200x0 sets only the width, and the larger factor is the one
    // that counts.
    return fit == ImageFit::Cover || box.isEmpty() ? std::max(across, down) : std::min(across, down);
}

std::unique_ptr<FrameSource> openPicture(const QByteArray& bytes, const DecodeTarget& target)
{
    return std::make_unique<BitmapFrames>(bytes, target);
}

std::unique_ptr<FrameSource> openDrawing(const QByteArray& svg, const DecodeTarget& target)
{
    return std::make_unique<DrawingFrame>(svg, target);
}

QImage decodePicture(const QByteArray& bytes, const DecodeTarget& target)
{
    return BitmapFrames(bytes, target).next().image;
}

QSize pictureFileSize(const QString& path)
{
    QImageReader reader(path);
    // The content decides, so a wrong file extension does no harm.
    reader.setDecideFormatFromContent(true);
    // Gives an invalid size for a format that openPicture would refuse.
    return pixelLimit(reader.format()) > 0 ? upright(reader, reader.size()) : QSize();
}

} // namespace ondrel
