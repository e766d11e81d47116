/*
 * Checks how group summaries and members are merged, listed, searched and watched. Server objects
 * are merged one after another into the same row, so the order of the calls in the first test
 * matters. Member reads are combined with friend rows, which may supply the displayed name and
 * remark.
 */
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/group_member_store.h"
#include "core/database/group_store.h"
#include "core/database/session_store.h"
#include "support/test.h"

namespace ondrel {
namespace {

using namespace store;
using test::await;

const QString me = "999";

QList<GroupMemberEntity> membersOf(const QString& groupId, int count)
{
    QList<GroupMemberEntity> members;
    // Ids count up from 100, so the member at index i has the id 100 + i; the tests below rely on
    // this.
    for (int n = 100; n < 100 + count; ++n)
        members.append({.userId = me, .groupId = groupId, .memberUserId = QString::number(n), .showNickName = "成员"});
    return members;
}

TEST(GroupStore, MergesServerObjectsIntoTheStoredGroup)
{
    await(db().write([](Db& db) {
        const auto merged = [&](const char* object) {
            updateGroupSummaryFromMap(db, me, "7", Json::parse(object));
            return getGroupSummary(db, me, "7").value();
        };
        // The session has to exist first, because the merge also updates it: isBfType arrives
        // there while the name stays "session".
        upsertGroupSession(db, me, "7", "session", "");
        // Missing values are derived: the shown name from groupName, the thumbnail from headImage
        // and the owner from the account. The number 888 is stored as text.
        auto group = merged(R"({"groupName":"登山","headImage":"a.png","isAllMuted":1,"isAllowInvite":false,
                                "isQuit":"true","isBfType":"1","groupLevel":2,"beautifulMark":888})");
        EXPECT_EQ(std::tuple(group.showGroupName, group.headImageThumb, group.ownerId),
                  std::tuple("登山", "a.png", me));
        EXPECT_TRUE(group.isAllMuted && !group.isAllowInvite && group.isAllowShareCard && group.quit);

        merged(R"({"ownerId":5,"remarkGroupName":"周末"})");
        // An empty ownerId does not erase 5, and sendId is not taken in its place. Most absent
        // fields keep their value, but isAllMuted and isAllowInvite return to their defaults,
        // false and true.
        group = merged(R"({"name":"徒步","ownerId":"","sendId":6,"groupLevel":null})");
        EXPECT_EQ(
            std::tuple(group.name, group.showGroupName, group.ownerId, group.remarkGroupName, group.beautifulMark),
            std::tuple("徒步", "登山", "5", "周末", "888"));
        EXPECT_TRUE(!group.isAllMuted && group.isAllowInvite && group.quit);
        const SessionEntity session = getSession(db, me, "group_7").value();
        EXPECT_EQ(std::tuple(session.name, session.isBfType, session.memberLevel), std::tuple("session", 1, 0));

        EXPECT_TRUE(searchGroupsByKeyword(db, me, "周").isEmpty());
        // When both keys are present quit wins over isQuit. Before this the group counted as left
        // and the search did not find it.
        EXPECT_FALSE(merged(R"({"quit":0,"isQuit":1})").quit);
        EXPECT_EQ(searchGroupsByKeyword(db, me, " 周 ").size(), 1);
        EXPECT_TRUE(searchGroupsByKeyword(db, me, "%").isEmpty());
    }));
}

TEST(GroupStore, ListsJoinedGroupsPinnedFirstThenByIdAsText)
{
    await(db().write([](Db& db) {
        // As text "100" sorts before "20" and "20" before "3". The pinned "4" goes ahead of them,
        // and the quit "5" and the other account's "6" are left out.
        for (const QString id : {"3", "20", "100", "4", "5"})
            saveGroupSummary(db, {.userId = me, .groupId = id, .isTop = id == "4"});
        saveGroupSummary(db, {.userId = "another", .groupId = "6"});
        markGroupAsQuit(db, me, "5");
    }));
    QObject context;
    QStringList ids;
    watchAllGroupSummaries(&context, me, [&](const QList<GroupSummaryEntity>& groups) {
        for (const GroupSummaryEntity& group : groups)
            ids << group.groupId;
    });
    WAIT_FOR(!ids.isEmpty());
    EXPECT_EQ(ids, (QStringList{"4", "100", "20", "3"}));
}

TEST(GroupMemberStore, ReadsMembersUnderTheNamesOfFriends)
{
    auto members = membersOf("7", 3);
    // Member 102 has left and carries the highest version. Lists and the count leave it out, but
    // the lookup by id still returns it and the maximum version still includes its 9.
    members[2].quit = true;
    members[2].version = 9;
    await(db().write(saveGroupMembers, members));
    QObject context;
    std::optional<GroupMemberEntity> watched;
    watchGroupMember(&context, me, "7", "100", [&](const auto& member) { watched = member; });
    WAIT_FOR(watched && watched->showNickName == "成员");

    await(db().write([](Db& db) {
        // Friend 101 has no nickname, so its member row keeps the name "成员".
        const Json friends = Json::parse(R"([{"id":100,"nickName":"Li","remarkNickName":"老李"}, {"id":101}])");
        saveFriendsFromJsonBatch(db, me, friends, std::nullopt);
        const auto found = getGroupMembersByIds(db, me, "7", {"101", "102", "555"});
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0].showNickName, "成员");
        EXPECT_TRUE(getGroupMember(db, me, "7", "102"));
        EXPECT_EQ(getGroupMemberCount(db, me, "7"), 2);
        EXPECT_EQ(getGroupMembersMaxVersion(db, me, "7"), 9);
    }));
    // Only friend rows have changed since the first delivery, so the watch on a member must follow
    // that table as well.
    WAIT_FOR(watched->showNickName == "Li" && watched->remarkNickName == "老李");
}

TEST(GroupMemberStore, ReadsALargeGroupInChunksAndPreviewsItsLeaders)
{
    auto members = membersOf("7", 400);
    // Index 50 is user 150. Index 399 would be 499 and becomes the account itself.
    members[50].isManager = true;
    members[399].memberUserId = me;
    // Group 7 first gets 500 members and is then cut to 400, which shows that replacing removes
    // the surplus and leaves group 8 alone.
    await(db().write(saveGroupMembers, membersOf("7", 500) + membersOf("8", 1)));
    await(db().write(replaceGroupMembers, me, "7", members));

    EXPECT_EQ(await(getGroupMembersInChunks(me, "7")).size(), 400);
    EXPECT_EQ(await(getGroupMembersInChunks(me, "8")).size(), 1);
    const auto preview = await(db().read(getGroupSettingsPreviewMembers, me, "7", "300"));
    ASSERT_EQ(preview.size(), 31);
    // The owner passed in comes first, then the manager, then the others from the lowest id. The
    // account itself closes the list as the 31st entry, though 400 members are stored.
    EXPECT_EQ(
        std::tuple(preview[0].memberUserId, preview[1].memberUserId, preview[2].memberUserId, preview[30].memberUserId),
        std::tuple("300", "150", "100", me));
}

} // namespace
} // namespace ondrel
