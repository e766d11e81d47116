#include "features/mall/widgets/avatar_frame_widget.h"

#include "core/common/assets.h"
#include "core/network/app_env.h"
#include "shared/kit/paint.h"
#include "shared/widgets/avatar_painter.h"

namespace ondrel {

namespace {

constexpr char samplePendant[] = "assets/mock/touchangkuang_1.png";
constexpr double frameScale = 1.15;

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
    return resolveAsset(trimmed).isEmpty() ? samplePendant : trimmed;
}

void paintPendantPreview(QPainter& painter, const QRectF& area, const QString& fileUrl, double size, QWidget* host)
{
    const QRectF frame = centeredIn(area, QSizeF(size, size) * frameScale);
    const double radius = 0.76 * size / 1.8;
    const QRectF avatar = centeredIn(area, QSizeF(2 * radius, 2 * radius));
    if (isExposed(painter, avatar))
        paintCachedImage(painter, avatar, {mallSamplePortrait(), ImageFit::Cover, radius}, host);
    const QString source = pendantSource(fileUrl);
    if (paintAvatarFrame(painter, frame, source, host) == ImageState::Failed && source != samplePendant)
        paintAsset(painter, frame, samplePendant);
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
