/*
 * Drives the signed-in main window through clicks and drags, and checks where pages open and what
 * going back closes. A sample route stands in for real pages, so a test can name a page in its
 * query and then find that page's buttons by the name. Desktop cases cover the rail, the panes,
 * dialogs and popovers; the last one narrows the window to reach the glass bar. Tab and pane state
 * is read from shared providers, next to what is visible on screen.
 */
#include "core/network/secure_storage_helper.h"
#include "shared/kit/text.h"
#include "shared/navigation/desktop_nested_navigator.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/window/app_scaffold.h"
#include "shared/widgets/window/desktop_nav_rail.h"
#include "shared/widgets/window/ondrel_hydro_glass_nav_bar.h"
#include "support/app_test.h"

namespace ondrel::test {
namespace {

/// A page whose buttons push another, go back, and open a drawer.
QWidget* samplePage(const RouteRequest& request)
{
    auto* page = new AppScaffold;
    // The name prefixes every button, so a page in a drawer and the page below it can be clicked
    // apart.
    const QString name = request.query["name"].text();
    page->setAppBar(new CustomAppBar(name));
    page->setBody(Column{
        new Button(name + "前进", [page] { ResponsiveUtil::push(page, "/nowhere?x=1"); }),
        new Button(name + "后退", [page] { ResponsiveUtil::pop(page); }),
        new Button(name + "抽屉", [page] { page->openEndDrawer(new DesktopNestedNavigator("/sample?name=内"), 300); }),
    });
    return page;
}

class Panes : public AppTest {
protected:
    void SetUp() override
    {
        launchSignedIn();
        routerProvider().addRoutes({{"/sample", samplePage}});
    }

    static QRect cardAround(const QString& text)
    {
        // Climbs from the found text to the scaffold that holds it. The geometry is relative to
        // that scaffold's parent, so callers use its size.
        const auto* page = ancestorOf<AppScaffold>(find(text).widget);
        return page->geometry();
    }
};

TEST_F(Panes, TheRailSwitchesTabsAndSignsOut)
{
    ASSERT_TRUE(sees("在左侧选择一个联系人开始聊天"));
    click("翎友");
    ASSERT_TRUE(sees("翎友 - 发现生活精彩"));
    click("翎圈");
    ASSERT_TRUE(sees("发现 - 精彩大千世界"));
    click("我的");
    EXPECT_EQ(currentTabProvider().get(), 3);

    click("退出登录");
    ASSERT_TRUE(sees("已安全退出登录"));
    // Signing out finishes after its message appears, so the token is checked once the login page
    // has been reached.
    WAIT_FOR(location() == "/login");
    EXPECT_FALSE(SecureStorageHelper::tokenNow());
}

TEST_F(Panes, BadgesStopAt99)
{
    State<int> tab;
    TabBadges badges;
    // A rail with its own tab and badge state is pushed, so the counts don't come from the
    // signed-in account.
    routerProvider().navigator()->push(pageLayer(new DesktopNavRail(tab, badges, {})));
    EXPECT_FALSE(isShown("0"));
    badges[0].set(99);
    badges[1].set(100);
    EXPECT_TRUE(isShown("99") && isShown("99+"));
    routerProvider().pop();
}

TEST_F(Panes, BackClearsOnlyThePaneThatHoldsThePage)
{
    click("翎友");
    // The route has no leading slash here and has one for the other pane; both must open.
    selectedContactRouteProvider().set("sample?name=友");
    click("翎圈");
    selectedDiscoverRouteProvider().set("/sample?name=圈");
    click("翎友");

    click("友前进");
    ASSERT_TRUE(sees("未知路由: /nowhere"));
    EXPECT_TRUE(isShown("翎友")) << "the page opens inside the pane";
    click("返回");

    click("友抽屉");
    // Going back inside the drawer closes the drawer and must leave the pane's route set.
    click("内后退");
    ASSERT_TRUE(seesNo("内后退"));
    EXPECT_TRUE(selectedContactRouteProvider().get());

    click("友后退");
    ASSERT_TRUE(sees("翎友 - 发现生活精彩"));
    EXPECT_EQ(selectedDiscoverRouteProvider().get(), "/sample?name=圈");
}

TEST_F(Panes, SomeRoutesOpenAsADialogAndProfilesAsAPopover)
{
    // Paths of their own: the profile module has the real ones.
    routerProvider().addRoutes({{"/recharge_sample", samplePage}, {"/user_profile_sample", samplePage}});
    const auto dialog = ResponsiveUtil::push(mainWindow(), "/recharge_sample?name=充值");
    EXPECT_EQ(cardAround("充值").size(), QSize(420, 560));
    click("充值后退");
    // Waits for the dialog's result, so it has closed before the popovers begin.
    await(dialog);

    // In the window's coordinates, but never under its title strip.
    const std::pair<std::optional<QPoint>, QPoint> placements[] = {
        {QPoint(900, 100), {578, 40}}, {QPoint(900, 30), {578, 30}}, {QPoint(200, 650), {212, 194}}, {{}, {345, 105}}};
    for (const auto& [pointer, corner] : placements) {
        const auto global = pointer ? std::optional(mainWindow()->mapToGlobal(*pointer)) : std::nullopt;
        const auto popover =
            ResponsiveUtil::push(mainWindow(), "/user_profile_sample?name=资料", global ? Payload(*global) : Payload());
        const QWidget* card = ancestorOf<AppScaffold>(find("资料").widget);
        EXPECT_EQ(QRect(card->mapTo(mainWindow(), QPoint()), card->size()), QRect(corner, QSize(310, 490)));
        // The click must miss the card: x 200 lies left of one that starts at 578, and x 800 lies
        // right of those that start at 212 or 345. Closing this way gives no result.
        clickAt({corner.x() > 400 ? 200 : 800, 600});
        EXPECT_FALSE(await(popover).isPresent());
    }

    EXPECT_EQ(ResponsiveUtil::popoverPosition({1000, 700}, QPoint(200, 650)), QPoint(212, 194));
    EXPECT_EQ(ResponsiveUtil::popoverPosition({1000, 700}, {}), QPoint(345, 105));
}

TEST_F(Panes, TheGlassBarFollowsTapsAndDrags)
{
    resizeWindow(narrowWindow);
    click("我的");
    EXPECT_EQ(currentTabProvider().get(), 3);
    drag(find("我的").area.center(), {-400, 0});
    EXPECT_EQ(currentTabProvider().get(), 0);

    // With four tabs the position falls into quarters: 0.24 is tab 0 and 0.25 is tab 1. A speed
    // beyond 0.3 moves one tab further, so 0.24 at 0.31 gives 1, while exactly -0.3 changes
    // nothing. The ends hold: 0.9 at 0.5 stays on 3.
    const struct {
        double position, velocity;
        int index;
    } releases[] = {{0.24, 0, 0}, {0.25, 0, 1}, {0.24, 0.31, 1}, {0.9, 0.5, 3}, {0.1, -0.31, 0}, {0.6, -0.3, 2}};
    for (const auto& [position, velocity, index] : releases)
        EXPECT_EQ(HydroGlassNavBarPhysics::computeTargetIndex(position, velocity), index) << position;
}

} // namespace
} // namespace ondrel::test
