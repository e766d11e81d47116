#include "shared/widgets/images/image_painter.h"

#include "services/images/image_loader.h"
#include "services/images/image_url.h"
#include "shared/kit/animation.h"
#include "shared/kit/paint.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/picture_tracker.h"

namespace ondrel {

namespace {

QRectF onDevicePixels(const QRectF& rect, double ratio)
{
    return {QPointF((rect.topLeft() * ratio).toPoint()) / ratio, QSizeF((rect.size() * ratio).toSize()) / ratio};
}

/// Sets exactly these hints, and leaves the painter alone when it has them: each change has the raster engine look at
/// its state again, and one of antialiasing replays its clip.
void useHints(QPainter& painter, QPainter::RenderHints hints)
{
    const QPainter::RenderHints now = painter.renderHints();
    if (const QPainter::RenderHints off = now & ~hints)
        painter.setRenderHints(off, false);
    if (const QPainter::RenderHints on = hints & ~now)
        painter.setRenderHints(on, true);
}

/// Where the whole of an image of `size` lands when it is fitted into `rect`; with `Cover` it reaches beyond.
QRectF placedIn(const QRectF& rect, const QSizeF& size, ImageFit fit)
{
    return centeredIn(
        rect, size.scaled(rect.size(), fit == ImageFit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio));
}

} // namespace

std::shared_ptr<Picture> watchPicture(const QPainter& painter, const QRectF& rect, const ImageSpec& spec, QWidget* host)
{
    const QSize box = (rect.size() * host->devicePixelRatio()).toSize().expandedTo({1, 1});
    auto picture = ImageLoader::instance().picture({spec.source, {box, spec.fit}, spec.animate, spec.lottie});
    // Where a buffer ends up on its host is not known here.
    const bool onHost = painter.device() == host;
    const QRect area = onHost ? painter.worldTransform().mapRect(rect).toAlignedRect() : host->rect();
    const QSizeF size = picture->image().size();
    const QRectF placed =
        onHost && !size.isEmpty() ? painter.worldTransform().mapRect(placedIn(rect, size, spec.fit)) : QRectF();
    PictureTracker::of(host).track(picture, area, placed);
    picture->requestNextFrame();
    return picture;
}

ImageState paintImage(QPainter& painter, const QRectF& rect, const ImageSpec& spec, QWidget* host)
{
    if (spec.source.isEmpty())
        return ImageState::Failed;
    const auto picture = watchPicture(painter, rect, spec, host);
    if (picture->image().isNull())
        return picture->status() == Picture::Status::Failed ? ImageState::Failed : ImageState::Loading;
    paintPixels(painter, rect, picture->image(), spec.fit, spec.borderRadius);
    return ImageState::Shown;
}

ImageState paintCachedImage(QPainter& painter, const QRectF& rect, ImageSpec spec, QWidget* host)
{
    spec.source = spec.source.startsWith(u"http") ? optimizeOssImageUrl(spec.source, rect.width()) : QString();
    const ImageState state = paintImage(painter, rect, spec, host);
    if (state == ImageState::Failed)
        paintImageError(painter, rect, spec.borderRadius);
    return state;
}

ImageState HeldImage::paint(QPainter& painter, const QRectF& rect, const ImageSpec& spec, QWidget* host)
{
    const auto picture = spec.source.isEmpty() ? nullptr : watchPicture(painter, rect, spec, host);
    if (!picture || picture->status() == Picture::Status::Failed) {
        m_shown = {};
        return ImageState::Failed;
    }
    const bool arrived = !picture->image().isNull();
    if (arrived)
        m_shown = picture->image();
    paintPixels(painter, rect, m_shown, spec.fit, spec.borderRadius);
    return arrived ? ImageState::Shown : ImageState::Loading;
}

ImageState paintLottie(QPainter& painter, const QRectF& rect, const QString& source, QWidget* host, bool animate)
{
    return paintImage(painter, rect, {source, ImageFit::Contain, 0, animate, true}, host);
}

void paintPixels(QPainter& painter, const QRectF& rect, const QImage& image, ImageFit fit, double borderRadius)
{
    if (image.isNull() || rect.isEmpty())
        return;
    const double ratio = painter.device()->devicePixelRatio();
    QRectF from = image.rect();
    QRectF to = rect;
    if (fit == ImageFit::Cover)
        from = centeredIn(from, rect.size().scaled(from.size(), Qt::KeepAspectRatio));
    else
        to = centeredIn(rect, from.size().scaled(rect.size(), Qt::KeepAspectRatio));
    to = onDevicePixels(to, ratio);

    if (borderRadius <= 0) {
        // A picture made at the size it is shown at maps pixel to pixel: smoothing would take the raster engine off its
        // direct blend, and an animation draws one many times a second. Only hints change, so no state is saved.
        const QPainter::RenderHints before = painter.renderHints();
        const QPointF onDevice = painter.deviceTransform().map(to.topLeft());
        const bool pixelToPixel = painter.deviceTransform().type() <= QTransform::TxTranslate &&
                                  to.size() == from.size() && onDevice == QPointF(onDevice.toPoint());
        useHints(painter, pixelToPixel ? before & ~QPainter::SmoothPixmapTransform
                                       : before | QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
        painter.drawImage(to, image, from);
        useHints(painter, before);
    } else {
        const PainterSaver saver(painter);
        painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
        // A clip would leave jagged corners. A brush repeats, so an enlarged one must keep off its edges.
        if (to.width() * ratio > from.width() + 1)
            from.adjust(0.49, 0.49, -0.49, -0.49);
        const double density = image.devicePixelRatio();
        QBrush brush(image);
        brush.setTransform(QTransform::fromTranslate(to.x(), to.y())
                               .scale(to.width() / from.width(), to.height() / from.height())
                               .translate(-from.x(), -from.y())
                               .scale(density, density));
        painter.setBrushOrigin(0, 0);
        painter.setBrush(brush);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(to, borderRadius, borderRadius);
    }
}

void paintImageError(QPainter& painter, const QRectF& rect, double borderRadius)
{
    using palette::imagePainter::ink;
    using palette::imagePainter::tint;
    fillRounded(painter, rect, borderRadius, tint.get());
    paintIcon(painter, centeredIn(rect, QSizeF(24, 24).boundedTo(rect.size())), "assets/icons/common/image_broken.svg",
              ink);
}

void paintImageLoading(QPainter& painter, const QRectF& rect, double borderRadius, QWidget* host)
{
    fillRounded(painter, rect, borderRadius, colors::field);
    const QRectF ring = centeredIn(rect, QSizeF(24, 24).boundedTo(rect.size() / 2));
    // Where a buffer ends up on its host is not known here.
    const QRect area = painter.device() == host
                           ? painter.worldTransform().mapRect(ring).toAlignedRect().adjusted(-1, -1, 1, 1)
                           : QRect();
    paintSpinner(painter, ring, loopPhase(host, 1200ms, area), colors::hint);
}

} // namespace ondrel
