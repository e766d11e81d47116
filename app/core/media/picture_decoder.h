#pragma once

#include <QImage>

#include <chrono>
#include <memory>

// Decoding blocks: call all of this on a worker thread. Failures are thrown as `Error`.

namespace ondrel {

enum class ImageFit { Cover, Contain };

/// The box, in device pixels, for which a picture is decoded. A side of 0 is open. Pictures are never enlarged.
struct DecodeTarget {
    QSize box{0, 0};
    ImageFit fit = ImageFit::Contain;

    /// The factor that makes a picture of this size cover the box or fit into it; 1 when both sides are open.
    double scaleFor(QSizeF picture) const;

    bool operator==(const DecodeTarget&) const = default;
};

struct PictureFrame {
    QImage image;
    std::chrono::milliseconds duration{0};
    /// The bounds of its pixels that are not transparent, which are all that it changes when it follows another.
    QRect ink;
    /// The bounds of the pixels in which it differs from the frame before it, once known; empty where it looks the
    /// same.
    std::optional<QRect> change;
};

/// The frames of a still or moving picture. One thread at a time may use it.
class FrameSource {
public:
    virtual ~FrameSource() = default;

    /// The size in the file, upright.
    virtual QSize naturalSize() const = 0;
    virtual int frameCount() const = 0;
    /// The first frame, then the second, and after the last the first again.
    virtual PictureFrame next() = 0;
};

/// Opens a PNG, JPEG, WebP, GIF, BMP or TIFF. Its frames come upright and reduced to `target`; `Cover` also cuts off
/// what lies outside the box. A picture that claims an absurd size is refused before any pixel is allocated.
std::unique_ptr<FrameSource> openPicture(const QByteArray& bytes, const DecodeTarget& target);

/// Opens one of the application's own SVG files, to be drawn as large as `target` asks.
std::unique_ptr<FrameSource> openDrawing(const QByteArray& svg, const DecodeTarget& target);

/// The first frame of `openPicture`.
QImage decodePicture(const QByteArray& bytes, const DecodeTarget& target = {});

/// The upright size of a picture file, read from its header alone; invalid when it is no picture.
QSize pictureFileSize(const QString& path);

} // namespace ondrel
