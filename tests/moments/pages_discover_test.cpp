/*
 * Checks the Discover menu first as plain data and then in the running app. The entry list depends
 * on the desktop flag and on review mode, and each entry becomes a step: select it in the pane,
 * push it over the window, or show a toast. The fixtures open the tab through its provider and
 * look up titles and counts only inside the Discover page, because the rail shows some of the same
 * texts. The badge tests push socket events and follow one unread count as it appears on the tab
 * and on the feed's entry.
 */
#include "devserver/posters.h"
#include "features/discover/models/discover_menu.h"
#include "features/discover/pages/discover_page.h"
#include "services/account/current_user_notifier.h"
#include "services/moments/orbiel_badge.h"
#include "shared/providers/shell_providers.h"
#include "support/app_test.h"

namespace ondrel::test {
namespace {

using devserver::demo::me;

QStringList titles(const QList<DiscoverEntry>& entries)
{
    return valuesOf(entries, &DiscoverEntry::title);
}

TEST(DiscoverMenu, ReviewModeAndTheDesktopLeaveOutTheirEntries)
{
    // Each row holds the desktop flag, the isLaunch value and the titles in order. The two filters
    // add up: the desktop drops the scan entry, a value of 1 drops the meeting and the invitation,
    // so both together leave two of five.
    const QList<std::tuple<bool, int, QStringList>> cases{
        {false, 0, {"翎圈", "Ondrel会议", "邀请有礼", "扫一扫", "安全学院"}},
        {true, 0, {"翎圈", "Ondrel会议", "邀请有礼", "安全学院"}},
        {false, 1, {"翎圈", "扫一扫", "安全学院"}},
        {true, 1, {"翎圈", "安全学院"}},
    };
    for (const auto& [desktop, isLaunch, expected] : cases)
        EXPECT_EQ(titles(discoverEntries(desktop, isLaunch)), expected) << desktop << isLaunch;
}

TEST(DiscoverMenu, OnlyTheDesktopSelectsAndOnlyTheFeedMarksItsBadges)
{
    for (const bool desktop : {false, true})
        for (const DiscoverEntry& entry : discoverEntries(desktop, 0)) {
            const DiscoverStep step = discoverStepOf(entry, desktop);
            EXPECT_EQ(step.kind, desktop ? DiscoverStep::Kind::Select : DiscoverStep::Kind::Push)
                << entry.title.toStdString();
            EXPECT_EQ(step.target, entry.route);
            EXPECT_EQ(step.marksVisited, entry.title == u"翎圈");
        }
    // Built by hand because the desktop list leaves this entry out, so the loop above never meets
    // it with the desktop flag set. It is pushed even there.
    EXPECT_EQ(discoverStepOf({"扫一扫", "saomiao", "/scan_qr", false}, true).kind, DiscoverStep::Kind::Push);
    // With an empty route there is nothing to open, so the target carries the toast's text
    // instead.
    const DiscoverStep empty = discoverStepOf({"空", "x", "", true}, true);
    EXPECT_EQ(empty.kind, DiscoverStep::Kind::Toast);
    EXPECT_EQ(empty.target, "打开 空");
}

class DiscoverTab : public AppTest {
protected:
    explicit DiscoverTab(Seed seed = Seed::Everything) : AppTest(seed) {}

    void openDiscover()
    {
        currentTabProvider().set(2);
        ASSERT_TRUE(sees("安全学院"));
    }

    /// The menu's entry, not the rail's tab of the same name.
    void clickEntry(const QString& title)
    {
        for (const Spot& spot : findAll(title))
            if (ancestorOf<DiscoverPage>(spot.widget)) {
                clickAt(spot.area.center());
                return;
            }
        // FAIL ends only this helper; the calling test goes on to its next wait.
        FAIL() << "no entry " << title.toStdString();
    }

    /// The entry's count beside its title.
    bool entryShows(const QString& count)
    {
        return std::ranges::any_of(findAll(count),
                                   [](const Spot& spot) { return ancestorOf<DiscoverPage>(spot.widget); });
    }

    void pushNotice() { server.sockets().push(me, SocketCommand::Event, QJsonObject{{"eventType", 59}, {"type", 1}}); }
};

/// Without chats, whose counts would read as the badges' too.
class DiscoverBadges : public DiscoverTab {
protected:
    DiscoverBadges() : DiscoverTab(Seed::Accounts) {}
};

TEST_F(DiscoverTab, OnTheDesktopEachEntryFillsThePaneAndBackEmptiesIt)
{
    launchSignedIn();
    openDiscover();
    ASSERT_TRUE(sees("发现 - 精彩大千世界"));
    EXPECT_TRUE(isShown("Ondrel会议") && isShown("邀请有礼"));
    EXPECT_FALSE(isShown("扫一扫"));

    clickEntry("安全学院");
    ASSERT_TRUE(sees("1. 遇到诈骗及时报警"));
    EXPECT_EQ(selectedDiscoverRouteProvider().get(), "/security_academy");
    EXPECT_FALSE(isShown("发现 - 精彩大千世界"));
    EXPECT_EQ(location(), "/") << "the pane holds the page, not the window";
    click("返回");
    ASSERT_TRUE(sees("发现 - 精彩大千世界"));
    // An empty pane is a missing value, not an empty route.
    EXPECT_EQ(selectedDiscoverRouteProvider().get(), std::nullopt);

    // The meetings' entry is the meeting module's page, which its route opens.
    clickEntry("Ondrel会议");
    ASSERT_TRUE(sees("立即加入"));
    EXPECT_EQ(selectedDiscoverRouteProvider().get(), "/ondrel_meeting");
    click("返回");
    ASSERT_TRUE(sees("发现 - 精彩大千世界"));

    // Review mode leaves two entries on the desktop.
    isLaunchProvider().set(1);
    // The menu follows the provider while the page is open, with no restart.
    ASSERT_TRUE(seesNo("Ondrel会议"));
    EXPECT_FALSE(isShown("邀请有礼"));
    EXPECT_TRUE(isShown("翎圈") && isShown("安全学院"));
}

TEST_F(DiscoverTab, InANarrowWindowEveryEntryOpensOverTheWindow)
{
    isLaunchProvider().set(1);
    launchSignedIn(narrowWindow);
    openDiscover();
    EXPECT_TRUE(isShown("扫一扫"));
    EXPECT_FALSE(isShown("Ondrel会议"));
    clickEntry("安全学院");
    WAIT_FOR(location() == "/security_academy");
    click("返回");
    WAIT_FOR(location() == "/");
    clickEntry("扫一扫");
    WAIT_FOR(location() == "/scan_qr");
}

TEST_F(DiscoverBadges, PushedNoticesCountOnTheTabAndTheFeedEntryUntilEachIsVisited)
{
    launchSignedIn();
    // The count the server gave at sign-in is in before the pushes.
    WAIT_FOR(server.requestCount("/dynamic/notice/hasNoRead") == 1);
    // The request count shows only that the server was asked. Awaiting a refresh settles the
    // starting count, so that no late answer overwrites the pushes counted below.
    await(orbielBadgeProvider().refresh());
    pushNotice();
    pushNotice();
    // The tab's count is on the rail before the tab is opened.
    ASSERT_TRUE(sees("2"));
    openDiscover();
    WAIT_FOR(entryShows("2"));
    WAIT_FOR(findAll("2").size() == 1) << "the tab's badge has been seen, the entry's not yet";
    clickEntry("翎圈");
    WAIT_FOR(!entryShows("2"));
    EXPECT_EQ(orbielUnreadCountProvider().get(), 2) << "the count stays for the feed's pill";

    // A new notice shows the entry's badge again; signing out clears it.
    clickEntry("安全学院");
    // Another entry is open now, so the feed's badge may show again. It reads 3, the 2 from before
    // plus this one, because the visit hid the badge without resetting the count.
    pushNotice();
    WAIT_FOR(entryShows("3"));
    CurrentUserNotifier::instance().logout();
    WAIT_FOR(orbielUnreadCountProvider().get() == 0);
}

} // namespace
} // namespace ondrel::test
