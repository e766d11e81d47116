/*
 * Sizes and paints user badges and level icons. Badge types are looked up in one table whose
 * aspect decides between a still picture, scaled to the wanted height, and an animation in a fixed
 * box. The size and paint functions share their lookup, so a caller can reserve room with one and
 * draw with the other.
 */
#include "shared/widgets/people/badge_painter.h"

#include "services/account/vip_status.h"
#include "shared/kit/paint.h"
#include "shared/widgets/images/image_painter.h"

namespace ondrel {

namespace {

constexpr QSize animatedBadgeSize(30, 30);
constexpr int levelIconSize = 14;
constexpr int levelIconStep = levelIconSize + 2;
/// A level comes from the server, and a row of millions must not be attempted.
constexpr int maxCrowns = 64;

struct BadgeKind {
    QStringView type;
    const char* asset;
    /// Width over height; 0 for an animation.
    double aspect = 0;
};

// A new type needs only a row here; leaving out the aspect makes it an animation.
constexpr BadgeKind badgeKinds[] = {
    {u"official", "assets/images/default/guanfang.png", 52.0 / 28},
    {u"lianghao", "assets/images/default/lianghao.png", 30.0 / 28},
    {u"vip", "assets/json/vip.json"},
    {u"svip", "assets/json/svip.json"},
    {u"zhizunvip", "assets/json/zhizunvip.json"},
};

const BadgeKind* kindOf(const QString& type)
{
    const auto* found = std::ranges::find(badgeKinds, QStringView(type), &BadgeKind::type);
    return found == std::end(badgeKinds) ? nullptr : found;
}

// The icons stand in the order they are drawn, crowns first. Only the crowns are capped, at 64.
QList<const char*> levelIcons(int level)
{
    const LevelCounts counts = LevelCounts::fromLevel(level);
    QList<const char*> icons(std::min(counts.crowns, maxCrowns), "assets/icons/common/crown.png");
    icons.insert(icons.size(), counts.suns, "assets/icons/common/sun.png");
    icons.insert(icons.size(), counts.moons, "assets/icons/common/moon.png");
    icons.insert(icons.size(), counts.stars, "assets/icons/common/star.png");
    return icons;
}

} // namespace

QSize userBadgeSize(const QString& type, int size)
{
    const BadgeKind* const kind = kindOf(type);
    if (!kind)
        return {0, 0};
    // The width is rounded up so the picture is not squeezed: "official" at size 20 is 37.14 wide
    // and gets 38.
    return kind->aspect > 0 ? QSize(qCeil(size * kind->aspect), size) : animatedBadgeSize;
}

void paintUserBadge(QPainter& painter, const QRect& rect, const QString& type, QWidget* host, bool animate)
{
    // An unknown type draws nothing, in keeping with its empty size.
    const BadgeKind* const kind = kindOf(type);
    if (kind && kind->aspect > 0)
        paintAsset(painter, rect, kind->asset);
    else if (kind)
        paintLottie(painter, rect, kind->asset, host, animate);
}

QSize userLevelSize(int level)
{
    // Each icon counts with its 2 px gap, the last one too, so three icons take 48 px. Without
    // icons the width is 0 but the height stays 14.
    return {int(levelIcons(level).size()) * levelIconStep, levelIconSize};
}

void paintUserLevel(QPainter& painter, QPoint topLeft, int level)
{
    for (const char* icon : levelIcons(level)) {
        paintAsset(painter, QRect(topLeft, QSize(levelIconSize, levelIconSize)), icon);
        topLeft.rx() += levelIconStep;
    }
}

} // namespace ondrel
