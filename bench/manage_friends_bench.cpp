#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "paint_watch.h"
#include "report.h"
#include "services/account/account_providers.h"
#include "shared/kit/layout.h"
#include "shared/navigation/router.h"
#include "shared/widgets/bulk_tile_list.h"
#include "stall_meter.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

class ManageFriends : public WorldTest {
protected:
    /// Signs `user` in once, so that a restart synchronises only changes, and stores `count` friends for them.
    void prepare(devserver::UserId user, int count)
    {
        storeSession(server, user);
        launchSynced(narrowWindow);
        QJsonArray friends;
        for (int n = 1; n <= count; ++n)
            friends.append(QJsonObject{{"friendId", 40'000 + n}, {"nickname", QString("好友%1").arg(n)}});
        await(db().write(store::saveFriendsFromJsonBatch, currentUserId(), Json(friends), std::nullopt));
        quit();
    }

    /// From the opening of the page, as its entry does, to its first painted friends, in a window started afresh. The
    /// page is left open once it holds all of them.
    double openMs(devserver::UserId user, qsizetype count)
    {
        storeSession(server, user);
        launch(narrowWindow);
        waitUntilSynced();
        settle();
        // The window ends what the sign-in left it within a few frames: an opening before came 1.2 times as slow with
        // 5,000 friends as with 100, one after it 1.06 times. Busy meanwhile, as a clicking user's is: cores that fall
        // idle make the next opening slower, by as much again.
        QElapsedTimer settling;
        settling.start();
        while (settling.elapsed() < 50)
            processEvents();
        QElapsedTimer clock;
        std::optional<double> took;
        const PaintWatch<BulkTileList> watch(
            [](const BulkTileList& list) { return list.isVisible() && !list.items().isEmpty(); },
            [&] { took = elapsedMs(clock); });
        clock.start();
        routerProvider().push("/manage_friends");
        EXPECT_TRUE(eventually([&] { return took.has_value(); }));
        EXPECT_TRUE(eventually([count] {
            const QList<BulkTileList*> lists = descendantsOf<BulkTileList>(mainWindow());
            return !lists.isEmpty() && lists.first()->items().size() == count;
        }));
        return took.value_or(0);
    }
};

TEST_F(ManageFriends, OpenAndSearch)
{
    const int many = sized(5'000, 300), few = 100;
    prepare(me, many);
    // `peer` has `me` as his friend already.
    prepare(peer, few - 1);
    // The first opening of a run pays for fonts and pictures, whatever its size.
    openMs(peer, few);
    quit();
    // An opening takes a few milliseconds, which move with the machine's load by as much as a fifth: nine of each.
    QList<double> large, small;
    for (int round = 0; round < sized(9, 1); ++round) {
        large += openMs(me, many + 1);
        quit();
        small += openMs(peer, few);
        quit();
    }
    reportRatio("manage_friends", 1.25, median(large), median(small), "ms");

    // Each keystroke searches every friend and paints the rows that match; the search is then taken back.
    openMs(me, many + 1);
    click("搜索好友");
    settle();
    const StallMeter meter;
    for (const QChar letter : QString("好友12")) {
        type(letter);
        processEvents();
    }
    int matches = 0;
    for (int n = 1; n <= many; ++n)
        matches += QString::number(n).startsWith(u"12");
    const BulkTileList* list = descendantsOf<BulkTileList>(mainWindow()).value(0);
    ASSERT_TRUE(list);
    WAIT_FOR(list->items().size() == matches);
    for (int n = 0; n < 4; ++n) {
        press(Qt::Key_Backspace);
        processEvents();
    }
    WAIT_FOR(list->items().size() == many + 1);
    settle();
    report({"manage_friends_search", meter.longestMs() / frameMs, 3, "frames",
            QString::asprintf("%.1f ms over %d friends", meter.longestMs(), many)});
}

} // namespace
} // namespace ondrel::test
