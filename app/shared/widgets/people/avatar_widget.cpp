#include "shared/widgets/people/avatar_widget.h"

#include "shared/widgets/overhang.h"

#include <QPainter>

namespace ondrel {

AvatarWidget::AvatarWidget(AvatarSpec spec, int size)
{
    // The size must be fixed before setSpec, which may create the overhang with a margin computed
    // from rect().
    setFixedSize(size, size);
    setSpec(std::move(spec));
}

void AvatarWidget::setSpec(AvatarSpec spec)
{
    m_spec = std::move(spec);
    setAccessibleName(m_spec.name + "头像");
    updateOverhang();
    update();
}

void AvatarWidget::setOnlineStatus(std::optional<OnlineStatus> status)
{
    m_status = status;
    updateOverhang();
}

void AvatarWidget::updateOverhang()
{
    if (m_overhang) {
        m_overhang->update();
    } else if (m_status || !m_spec.accessoryUrl.isEmpty()) {
        // The dot and its glow reach 3 px beyond the avatar, within this minimum. The frame of a
        // 44 px avatar reaches 5.28 px and raises the margin to 6.
        constexpr int dotGlow = 4;
        const int margin = std::max(dotGlow, qCeil(-avatarFrameRect(rect()).x()));
        // The callback reads the members at each paint, so one overhang serves later changes and
        // draws no dot once the status is cleared.
        m_overhang = new Overhang(this, margin, [this](QPainter& painter, const QRect& avatar, QWidget* host) {
            paintAvatarFrame(painter, avatarFrameRect(avatar), m_spec.accessoryUrl, host);
            if (m_status)
                paintOnlineStatus(painter, avatar, *m_status);
        });
    }
}

void AvatarWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The frame is left out here because the overhang draws it; within these bounds it would be
    // cut off.
    paintAvatar(painter, rect(), m_spec.withoutFrame(), this);
}

void OndrelAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintOndrelAvatar(painter, rect(), spec().withoutFrame(), this);
}

AvatarFrameLottieWidget::AvatarFrameLottieWidget(const QString& source, ImageOptions options, bool withGif)
    : LottieView(source, std::move(options)), m_withGif(withGif)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ImageSpec AvatarFrameLottieWidget::spec() const
{
    return avatarFrameSpec(source(), m_withGif);
}

void AvatarFrameLottieWidget::paintEvent(QPaintEvent* event)
{
    if (m_withGif || !isGifUrl(source()))
        LottieView::paintEvent(event);
}

} // namespace ondrel
