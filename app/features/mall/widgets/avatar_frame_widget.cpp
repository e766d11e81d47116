/*
 * Draws a sample portrait with a pendant over it, into a caller's painter or as a fixed-size
 * widget that lets mouse events through. The widget hands its rectangle to the same paint
 * function, so both look alike. The round portrait is painted first and the frame on top of it.
 * The circle is cut from the loaded picture and kept in Qt's global pixmap cache, where later
 * repaints find it.
 */
#include "features/mall/widgets/avatar_frame_widget.h"

#include "core/common/assets.h"
#include "core/network/app_env.h"
#include "services/images/image_url.h"
#include "shared/kit/paint.h"
#include "shared/widgets/people/avatar_painter.h"

#include <QPixmapCache>

namespace ondrel {

namespace {

constexpr char samplePendant[] = "assets/mock/touchangkuang_1.png";
constexpr double frameScale = 1.15;

/// The sample portrait in its circle. The pendants above it repaint it many times a second, so the circle is cut once
/// for each size: a picture drawn through a rounded brush costs more than the pendant itself.
void paintRoundPortrait(QPainter& painter, const QRectF& avatar, QWidget* host)
{
    const ImageSpec spec{optimizeOssImageUrl(mallSamplePortrait(), avatar.width()), ImageFit::Cover};
    const auto picture = watchPicture(painter, avatar, spec, host);
    const QImage& image = picture->image();
    if (image.isNull()) {
        if (picture->status() == Picture::Status::Failed)
            paintImageError(painter, avatar, avatar.width() / 2);
        return;
    }
    const double ratio = painter.device()->devicePixelRatio();
    const QSize pixels = (avatar.size() * ratio).toSize();
    // The key changes with the picture and with the pixel width, so a screen of another ratio gets
    // its own cut. The height can be left out because the area is square.
    const QString key = QString("mall portrait %1 %2").arg(image.cacheKey()).arg(pixels.width());
    QPixmap round;
    if (!QPixmapCache::find(key, &round)) {
        round = QPixmap(pixels);
        // A new pixmap has undefined content, which would show in the corners outside the circle.
        round.fill(Qt::transparent);
        {
            SmoothPainter cut(&round);
            paintPixels(cut, QRectF(QPointF(), QSizeF(pixels)), image, ImageFit::Cover, pixels.width() / 2.0);
        }
        // Set only after the cut, so that the painter above worked in plain pixels, as its
        // rectangle expects.
        round.setDevicePixelRatio(ratio);
        QPixmapCache::insert(key, round);
    }
    // The position is rounded to whole device pixels to keep the picture sharp: at a ratio of 1.5,
    // x = 7 is 10.5 pixels, becomes 11 and is drawn at 7.33.
    painter.drawPixmap(QPointF(std::round(avatar.x() * ratio), std::round(avatar.y() * ratio)) / ratio, round);
}

} // namespace

QString mallSamplePortrait()
{
    return "http://" + AppEnv::storageHost() + "/mall/sample_portrait.png";
}

QString pendantSource(const QString& fileUrl)
{
    const QString trimmed = fileUrl.trimmed();
    if (trimmed.startsWith(u"http://") || trimmed.startsWith(u"https://"))
        return trimmed;
    if (trimmed.isEmpty())
        return samplePendant;
    return resolveAsset(trimmed).isEmpty() ? QString() : trimmed;
}

void paintPendantPreview(QPainter& painter, const QRectF& area, const QString& fileUrl, double size, QWidget* host)
{
    const QRectF frame = centeredIn(area, QSizeF(size, size) * frameScale);
    // For a size of 100 the radius is about 42.2, so an avatar some 84 wide sits inside a frame of
    // 115.
    const double radius = 0.76 * size / 1.8;
    const QRectF avatar = centeredIn(area, QSizeF(2 * radius, 2 * radius));
    if (isExposed(painter, avatar))
        paintRoundPortrait(painter, avatar, host);
    // A GIF, or a pendant that cannot be loaded, leaves the portrait bare.
    paintAvatarFrame(painter, frame, pendantSource(fileUrl), host);
}

AvatarFrameWidget::AvatarFrameWidget(QString fileUrl, double size) : m_fileUrl(std::move(fileUrl)), m_size(size)
{
    const int side = qRound(size * frameScale);
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AvatarFrameWidget::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    paintPendantPreview(painter, rect(), m_fileUrl, m_size, this);
}

} // namespace ondrel
