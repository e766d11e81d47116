/*
 * Fills an empty pane with an illustration, a title and a subtitle, stacked and centred between
 * two stretches.
 */
#include "shared/widgets/window/desktop_empty_panel.h"

#include "core/common/assets.h"
#include "shared/kit/text.h"

namespace ondrel {

namespace {

QWidget* illustration(const QString& asset)
{
    // An asset that does not resolve would leave a gap above the title, so a chat bubble icon on a
    // tinted 72 x 72 surface stands in for it.
    if (!resolveAsset(asset).isEmpty())
        return new AssetImage(asset, {120, 120});
    auto* bubble = new Icon("chat_bubble_outline_rounded", 36, colors::primary.faded(0.4));
    return sized(new Surface({colors::primary.faded(0.1), 36}, Row{Centered{bubble}}), 72, 72);
}

} // namespace

DesktopEmptyPanel::DesktopEmptyPanel(const QString& iconAsset, const QString& title, const QString& subtitle)
    : Surface({colors::emptyPane})
{
    Column{Stretch{}, Centered{illustration(iconAsset)},
           Gap{24},   new Text(title, {18, colors::text, QFont::Bold, 0.3}, centered),
           Gap{8},    new Text(subtitle, styles::secondary.in(colors::secondaryText.faded(0.6)), centered),
           Stretch{}}
        .attachTo(this);
}

} // namespace ondrel
