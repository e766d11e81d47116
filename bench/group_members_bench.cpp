#include "core/common/clock.h"
#include "core/database/app_database.h"
#include "core/database/group_member_store.h"
#include "core/database/group_store.h"
#include "features/group/member_list.h"
#include "paint_watch.h"
#include "report.h"
#include "services/account/account_providers.h"
#include "services/people/group_members.h"
#include "shared/navigation/router.h"
#include "stall_meter.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

class GroupMembersBench : public WorldTest {
protected:
    static constexpr qint64 firstGroup = 70'001;

    /// Stored as a synchronisation leaves them; the server answers at once that nothing has changed since.
    void storeGroup(qint64 groupId, int count)
    {
        const QString owner = currentUserId();
        const QString id = QString::number(groupId);
        QList<GroupMemberEntity> rows;
        rows.reserve(count);
        for (int n = 0; n < count; ++n) {
            const QString member = n == 0 ? owner : QString::number(50'000 + n);
            rows.append({.userId = owner,
                         .groupId = id,
                         .memberUserId = member,
                         .showNickName = "成员" + QString::number(n),
                         .headImage = server.accounts().at(peer).headImage(),
                         .isManager = n % 997 == 5,
                         .version = n + 1,
                         .updatedAt = nowMs()});
        }
        await(db().write([=](Db& db) {
            store::saveGroupSummary(
                db, {.userId = owner, .groupId = id, .ownerId = owner, .name = "群" + id, .showGroupName = "群" + id});
            store::replaceGroupMembers(db, owner, id, rows);
        }));
        server.faults().answer("/group/members/" + id, QJsonArray());
        server.faults().answer("/group/find/" + id, QJsonObject{{"id", groupId}, {"ownerId", owner}});
    }

    /// From the click on "查看全部群成员" of a group whose list no memory holds to its painted rows.
    static double openMs(qint64 groupId)
    {
        const QString id = QString::number(groupId);
        routerProvider().push(Path("/group_settings").with("groupId", id));
        // Once the settings page has shown the server's group, so that what is measured is the list alone, and the
        // entry stays where it is. The settings page holds only its preview: the list starts from the store.
        EXPECT_TRUE(sees("*人"));
        settle();
        const QPoint entry = find("查看全部群成员").area.center();
        QElapsedTimer clock;
        std::optional<double> took;
        const PaintWatch<MemberList> watch(
            [id](const MemberList& list) { return !list.items().isEmpty() && list.items().first().groupId == id; },
            [&] { took = elapsedMs(clock); });
        clock.start();
        clickAt(entry);
        EXPECT_TRUE(eventually([&] { return took.has_value(); })) << shownTexts().join(" | ").toStdString();
        routerProvider().pop();
        routerProvider().pop();
        return took.value_or(0);
    }
};

TEST_F(GroupMembersBench, OpenMembers)
{
    const int pairs = sized(5, 1);
    launchSynced(narrowWindow);
    const auto sizeOf = [](int index) { return index % 2 ? sized(10'000, 300) : 100; };
    for (int index = 0; index <= 2 * pairs; ++index)
        storeGroup(firstGroup + index, sizeOf(index));

    // The first list of a run pays for fonts and icons, whatever its size.
    openMs(firstGroup);
    QList<double> large, small;
    for (int index = 1; index <= 2 * pairs; ++index)
        (index % 2 ? large : small) += openMs(firstGroup + index);
    reportRatio("open_members", 1.25, median(large), median(small), "ms");
}

TEST_F(GroupMembersBench, LoadAll)
{
    const int count = sized(10'000, 300);
    launchSynced(narrowWindow);
    storeGroup(firstGroup, count);
    settle();
    // The store is read in chunks on its own thread; the window only gathers them.
    const StallMeter meter;
    await(members().loadAll(QString::number(firstGroup)));
    EXPECT_EQ(members().peek(QString::number(firstGroup)).size(), count);
    report({"group_members_load", meter.longestMs() / frameMs, 3, "frames",
            QString::asprintf("%.1f ms over %d members", meter.longestMs(), count)});
}

} // namespace
} // namespace ondrel::test
