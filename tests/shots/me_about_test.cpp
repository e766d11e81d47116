/*
 * Shots the about page, then sets the patch-ready provider by hand and follows the restart prompt
 * to its dialog.
 */
#include "services/update/update_service.h"
#include "shared/providers/shell_providers.h"
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, MeAbout)
{
    // Has to precede opening the page: this 2 is the one that ends "v2.0.3:2".
    UpdateService::setRunningPatch(2);
    launchSignedIn(GetParam());
    click("我的");
    click("关于我们");
    ASSERT_TRUE(sees("v2.0.3:2"));
    shot("me-about");
    patchReadyProvider().set(true);
    ASSERT_TRUE(sees("发现新版本 (点击重启)"));
    shot("me-about-patch-ready");
    click("发现新版本 (点击重启)");
    ASSERT_TRUE(sees("我知道了"));
    shot("me-about-restart-dialog");
}

} // namespace ondrel::test
