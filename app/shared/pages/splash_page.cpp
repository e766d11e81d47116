#include "shared/pages/splash_page.h"

#include "shared/kit/surface.h"
#include "shared/kit/text.h"

namespace ondrel {

namespace {

QWidget* build(bool desktop)
{
    if (!desktop)
        return new AssetImage("assets/images/default/start_bg.png", {}, Qt::KeepAspectRatioByExpanding);
    return Column{Stretch{}, Centered{new AssetImage("assets/images/default/logo.png", {88, 88})},
                  Gap{32},   Centered{new Spinner(24)},
                  Gap{14},   new Text("正在初始化...", styles::secondary, centered),
                  Stretch{}}
        .toWidget();
}

} // namespace

SplashPage::SplashPage() : Responsive(build) {}

} // namespace ondrel
