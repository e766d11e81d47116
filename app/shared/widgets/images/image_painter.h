#pragma once

#include "core/media/picture.h"

class QPainter;
class QWidget;

// Pictures for whoever paints rows. Each function draws what is in memory and starts the load otherwise. `host` is the
// widget being painted (a view's viewport): it keeps the picture in memory while it shows it, and has that rectangle
// repainted when the picture arrives or its next frame is due.

namespace ondrel {

struct ImageSpec {
    /// An http address (used as it is), an asset path, a local path, or a "file://" or Base64 "data:" address.
    QString source;
    ImageFit fit = ImageFit::Cover;
    double borderRadius = 0;
    /// Otherwise an animation stands on its first frame.
    bool animate = true;
    bool lottie = false;
};

/// What came of painting. Unless it is `Shown`, nothing was drawn and the caller draws its placeholder.
enum class ImageState { Shown, Loading, Failed };

ImageState paintImage(QPainter& painter, const QRectF& rect, const ImageSpec& spec, QWidget* host);

/// A network picture through the image-URL rule, with the error view for a failure or an address that is not http.
ImageState paintCachedImage(QPainter& painter, const QRectF& rect, ImageSpec spec, QWidget* host);

/// A repeating Lottie animation, fitted inside `rect`.
ImageState paintLottie(QPainter& painter, const QRectF& rect, const QString& source, QWidget* host,
                       bool animate = true);

/// The picture that `paintImage` draws, for a caller who also needs its natural size or its pixels.
std::shared_ptr<Picture> watchPicture(const QPainter& painter, const QRectF& rect, const ImageSpec& spec,
                                      QWidget* host);

/// A picture painted in place whose source may change, as a backdrop: until the new picture is there the last one shown
/// stands in for it. A failure or an empty source paints nothing, not even the error view.
class HeldImage {
public:
    ImageState paint(QPainter& painter, const QRectF& rect, const ImageSpec& spec, QWidget* host);

private:
    QImage m_shown;
};

/// Draws pixels that the caller already has.
void paintPixels(QPainter& painter, const QRectF& rect, const QImage& image, ImageFit fit, double borderRadius = 0);

/// A faint tile with a crossed-out picture.
void paintImageError(QPainter& painter, const QRectF& rect, double borderRadius = 0);

/// What stands for a picture on its way: a tile with a spinner, which asks `host` for its next frame.
void paintImageLoading(QPainter& painter, const QRectF& rect, double borderRadius, QWidget* host);

} // namespace ondrel
