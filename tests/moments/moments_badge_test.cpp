/*
 * Runs the app against the dev server and follows the count of unread moments notices to the
 * discover tab, the feed's entry and its pill. Notices arrive as pushed socket events or are
 * stored before launch and counted at sign-in. Pushes take effect later, so the tests wait for a
 * state to appear; where the display should not change, they first wait for the count to arrive
 * and then let pending work finish.
 */
#include "core/database/app_database.h"
#include "core/database/session_store.h"
#include "devserver/posters.h"
#include "services/account/account_providers.h"
#include "services/account/current_user_notifier.h"
#include "services/contacts/contact_badge_provider.h"
#include "services/dispatch/frame_dispatcher.h"
#include "services/moments/orbiel_badge.h"
#include "shared/kit/layout.h"
#include "shared/kit/painted_parts.h"
#include "shared/navigation/router.h"
#include "shared/providers/shell_providers.h"
#include "support/world_test.h"

#include <QEvent>

namespace ondrel::test {

namespace {

/// Counts the paintings of a widget.
class PaintCounter : public QObject {
public:
    // The widget owns the counter, so a test can create it with new and never delete it.
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }

    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

class MomentsBadge : public WorldTest {
protected:
    // Searched anew on each call, so polling does not hold on to a tab that has since been
    // deleted; nullptr when there is none, which tabBadge shows as empty.
    static QWidget* discoverTab()
    {
        for (QWidget* widget : descendantsOf<QWidget>(mainWindow()))
            if (widget->accessibleName() == u"翎圈" && dynamic_cast<PaintedParts*>(widget))
                return widget;
        return nullptr;
    }
    /// The count that the discover tab shows; empty when none.
    static QString tabBadge()
    {
        const auto* tab = dynamic_cast<PaintedParts*>(discoverTab());
        return tab && !tab->paintedParts().isEmpty() ? tab->paintedParts().first().text : QString();
    }

    // Every push has an event id of its own and goes over the socket; nothing is appended to
    // posters.notices here, unlike in the test that stores its notices before launch.
    void pushNotice(int times = 1)
    {
        for (int index = 0; index < times; ++index)
            server.sockets().push(me, SocketCommand::Event,
                                  QJsonObject{{"eventId", server.nextId()},
                                              {"eventType", qint64(MessageType::MomentsNotice)},
                                              {"payload", QJsonObject{{"noticeType", 1}, {"operatorId", peer}}}});
    }

    devserver::Posters& posters = server.state<devserver::Posters>();
};

} // namespace

TEST_F(MomentsBadge, PushedNoticesShowOnTheDiscoverTabUntilItIsVisited)
{
    launchSynced();
    const int sessionsBefore = int(await(db().read(store::getAllSessions, currentUserId())).size());
    pushNotice(2);
    WAIT_FOR(tabBadge() == "2");
    EXPECT_TRUE(showOrbielItemBadgeProvider().get());
    // The dispatcher lets the frames pass: no contact badge, no conversation, nothing dropped.
    WAIT_FOR(FrameDispatcher::instance().isIdle());
    EXPECT_EQ(contactBadgeProvider().get(), ContactBadgeState());
    EXPECT_EQ(await(db().read(store::getAllSessions, currentUserId())).size(), sessionsBefore);
    EXPECT_FALSE(loggedLines().filter("frame dropped").size());
    EXPECT_EQ(loggedLines().filter("received cmd=6, type=59 event").size(), 2);

    click("翎圈");
    WAIT_FOR(tabBadge().isEmpty());
    EXPECT_EQ(orbielUnreadCountProvider().get(), 2);
    EXPECT_TRUE(showOrbielItemBadgeProvider().get()) << "only the feed hides the entry's badge";

    // A new notice shows it again once the user has left the tab; on the tab, the menu has seen it at once.
    pushNotice();
    // The count must have reached 3 before the empty badge means anything; otherwise the check
    // could pass before the notice arrives.
    WAIT_FOR(orbielUnreadCountProvider().get() == 3);
    settle();
    EXPECT_EQ(tabBadge(), "");
    click("翎聊");
    pushNotice();
    // The whole count, 2 + 1 + 1, not just what came since the visit.
    WAIT_FOR(tabBadge() == "4");
    orbielBadgeProvider().markOrbielPageVisited();
    EXPECT_FALSE(showOrbielItemBadgeProvider().get());
    EXPECT_EQ(tabBadge(), "4");

    click("退出登录");
    WAIT_FOR(location() == "/login");
    EXPECT_EQ(orbielBadgeProvider().get(), OrbielBadgeState());
    EXPECT_FALSE(showDiscoverTabBadgeProvider().get());
}

TEST_F(MomentsBadge, EachAccountStartsFromTheServersCount)
{
    // Two unread notices of `me`, and one already read.
    for (const bool read : {false, false, true})
        posters.notices.append({.id = server.nextId(), .owner = me, .actor = peer, .read = read});
    launchSynced();
    WAIT_FOR(tabBadge() == "2");

    // Another account: no count, but "hasNoRead" still says there is one.
    click("退出登录");
    WAIT_FOR(location() == "/login");
    // The peer has no stored notice to count; the answer "1" still lifts his badge to 1.
    server.faults().answer("/dynamic/notice/hasNoRead", QJsonObject{{"data", "1"}});
    ASSERT_TRUE(await(CurrentUserNotifier::instance().loginSuccess(server.accounts().issueTokens(peer).toJson())));
    WAIT_FOR(location() == "/");
    WAIT_FOR(tabBadge() == "1");
    EXPECT_EQ(server.requestCount("/dynamic/notice/noReadCount"), 2);

    // A failed check leaves the count as it was.
    server.faults().fail("/dynamic/notice/hasNoRead");
    await(orbielBadgeProvider().refresh());
    EXPECT_EQ(orbielUnreadCountProvider().get(), 1);
    // A plain false, unlike the failure before, takes the count back to none.
    server.faults().answer("/dynamic/notice/hasNoRead", false);
    await(orbielBadgeProvider().refresh());
    EXPECT_EQ(tabBadge(), "");
}

TEST_F(MomentsBadge, ABurstBeyondNinetyNineRepaintsNothing)
{
    launchSynced();
    pushNotice(98);
    WAIT_FOR(tabBadge() == "98");
    auto* paints = new PaintCounter(discoverTab());
    pushNotice();
    WAIT_FOR(tabBadge() == "99");
    // Proves that the counter sees paintings, without which the zero below would mean nothing.
    WAIT_FOR(paints->count > 0);
    pushNotice();
    WAIT_FOR(tabBadge() == "99+");
    processEvents();
    // Reset after pending paints are done. The next 150 bring the count to 98 + 1 + 1 + 150 = 250
    // while the shown text stays "99+", so there is nothing new to paint.
    paints->count = 0;
    pushNotice(150);
    WAIT_FOR(orbielUnreadCountProvider().get() == 250);
    processEvents();
    EXPECT_EQ(paints->count, 0);
    EXPECT_EQ(tabBadge(), "99+");
}

TEST_F(MomentsBadge, TheFeedsPillTellsTheWholeCountUntilTheNoticesAreSeen)
{
    launchSynced(narrowWindow);
    pushNotice(150);
    // The tab shows it short ("99+"), the pill in full.
    WAIT_FOR(orbielUnreadCountProvider().get() == 150);
    routerProvider().push("/orbiel");
    ASSERT_TRUE(sees("150 条新消息"));
    click("150 条新消息");
    WAIT_FOR(location() == "/my_orbiel_messages");
    // Opening the messages clears the notices on the server; the last check shows that going back
    // to the feed sends no second request.
    WAIT_FOR(server.requestCount("/dynamic/notice/clear") == 1);
    routerProvider().pop();
    ASSERT_TRUE(seesNo("150 条新消息"));
    EXPECT_EQ(orbielUnreadCountProvider().get(), 0);
    EXPECT_EQ(server.requestCount("/dynamic/notice/clear"), 1);
}

} // namespace ondrel::test
