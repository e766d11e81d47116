/*
 * Paints a group's picture as a fixed square whose taps go to the action handed to the base class.
 * A new address is only stored and a repaint requested, so the choice between picture and
 * placeholder is made afresh at each paint.
 */
#include "features/group/group_avatar_tile.h"

#include "shared/kit/paint.h"
#include "shared/widgets/avatar_painter.h"

namespace ondrel {

namespace {

constexpr double tileRadius = 16;
constexpr double cameraSize = 26;

} // namespace

GroupAvatarTile::GroupAvatarTile(Action onTap, QString placeholder, bool cameraBadge)
    : Pressable("设置群头像", std::move(onTap), tileRadius),
      m_placeholder(std::move(placeholder)),
      m_cameraBadge(cameraBadge)
{
    setFixedSize(tileSize, tileSize);
}

void GroupAvatarTile::setAvatar(const QString& url)
{
    m_url = url;
    update();
}

void GroupAvatarTile::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    const QRectF tile(0, 0, tileSize, tileSize);
    // An address that doesn't start with "http" counts as no picture, so an empty or relative one
    // gives way to the placeholder when there is one.
    if (m_url.startsWith(u"http") || m_placeholder.isEmpty())
        paintOndrelAvatar(painter, tile, {m_url, {}, {}, true, tileRadius}, this);
    else
        paintAsset(painter, tile, m_placeholder);
    paintShade(painter, tile);
    if (m_cameraBadge) {
        // Flush with the lower right corner: 80 - 26 = 54, so the badge spans 54 to 80 both ways.
        const QRectF badge(tileSize - cameraSize, tileSize - cameraSize, cameraSize, cameraSize);
        fillRounded(painter, badge, cameraSize, colors::card.get());
        fillRounded(painter, badge.adjusted(2, 2, -2, -2), cameraSize, colors::primary.get());
        paintIcon(painter, centeredIn(badge, {14, 14}), "photo_camera", colors::white);
    }
    paintFocusRing(painter, tile);
}

} // namespace ondrel
