/*
 * Builds the body of the level dialog from the facts it is given and shows it as a modal. `show`
 * lays out title, avatar, name, level and the estimate from `daysToNextLevel`, then suspends until
 * the modal has finished, which the button brings about through `Navigator::close`.
 */
#include "shared/widgets/people/level_dialog.h"

#include "shared/kit/buttons.h"
#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/modal.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/ondrel_cached_image.h"
#include "shared/widgets/people/vip_name_text.h"

namespace ondrel {

namespace {

using namespace palette::levelDialog;

constexpr int avatarSide = 56;

void paintStandIn(QPainter& painter, const QRect& area)
{
    // The radius of 10 repeats the image's own, so the corners stay put when the picture replaces
    // this. At a side of 56 the icon gets 56 - 2 * 12 = 32.
    fillRounded(painter, area, 10, standIn.get());
    paintIcon(painter, QRectF(area).adjusted(12, 12, -12, -12), "person", colors::white);
}

QWidget* avatarOf(const QString& url)
{
    // One painter serves for loading and for failure, so a broken address looks like a picture
    // still on its way.
    return new OndrelCachedImage(url, {.width = avatarSide,
                                       .height = avatarSide,
                                       .borderRadius = 10,
                                       .placeholder = paintStandIn,
                                       .errorWidget = paintStandIn});
}

} // namespace

int LevelDialog::daysToNextLevel(int level)
{
    // The cast cuts towards zero: level 5 gives 3.5, cut to 3, so 5 days; level 1 gives 0 + 2 = 2.
    return int(level * 0.7) + 2;
}

Task<> LevelDialog::show(QWidget* context, LevelFacts facts)
{
    auto* dialog = new QWidget;
    auto* name = new VipNameText(
        {.name = facts.name, .vipLevel = facts.vipLevel, .isLiang = facts.isLiang, .badgeSize = 18}, styles::subtitle);
    // The VIP level picks this text only; the days below follow from the level alone.
    const QString boostText = facts.vipLevel < 1 ? "⚡️ 升级加速中" : "⚡️ VIP用户3倍加速中";
    const QString days = QString("距离下次升级还有%1天").arg(daysToNextLevel(facts.level));
    Column{
        Padding{20, 20, 20, 18},
        Spacing{14},
        Centered{new Text("我的等级", styles::title)},
        Row{Spacing{12}, avatarOf(facts.avatarUrl),
            Expanded{
                Column{Spacing{6}, Stretch{}, name, new Text("ID:  " + facts.idText, styles::secondary), Stretch{}}}},
        divider(Qt::Horizontal, 0, colors::divider),
        Row{Spacing{6}, new Text("当前等级：Lv." + QString::number(facts.level), styles::label.bold()),
            new UserLevelBadge(facts.level), Stretch{}, new Text(boostText, styles::caption.in(boost))},
        new Text(days, styles::body.in(colors::secondaryText)),
        Gap{4},
        new Button("我已知晓", [dialog] { Navigator::close(dialog); }, {.height = 42}),
    }
        .attachTo(dialog);
    co_await showModal(context, dialog, {.size = {320, 0}, .radius = 18, .background = cream});
}

} // namespace ondrel
