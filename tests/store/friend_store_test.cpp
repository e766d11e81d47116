/*
 * Feeds server JSON into the friend, friend group and blacklist tables and checks what lists,
 * searches and watches then return. It also follows the side effects on sessions, messages, group
 * members and cached pages. Store functions mostly run together inside one inStore() job; watches
 * and expected exceptions are handled from the test's own thread, because they need separate jobs.
 */
#include "core/database/cache_store.h"
#include "core/database/friend_store.h"
#include "core/database/group_member_store.h"
#include "core/database/session_store.h"
#include "message_fixture.h"

namespace ondrel {
namespace {

using namespace store;
using test::await;
using test::inStore;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Session ids here put the lower number first, as in p2p_3_12. By text "12" would come before "3",
// so this account tells numeric order from text order.
const QString me = "12";

QStringList idsOf(const QList<FriendEntity>& friends)
{
    return test::valuesOf(friends, &FriendEntity::friendId);
}

TEST(FriendStore, AProfileKeepsTheAccountsOwnSettingsAndABatchReplacesThem)
{
    inStore([](Db& db) {
        // Returns the row as read back after saving; an empty result means that the object left no
        // visible friend.
        const auto save = [&](const char* object) {
            saveFriendFromJson(db, me, Json::parse(object));
            return getFriend(db, me, "7");
        };
        const auto settings = [](const FriendEntity& row) {
            return std::tuple(row.remarkNickName, row.groupId, row.isSpecialCare, row.isTop, row.noLookHim, row.online);
        };
        // An object with neither friendId nor groupId is a mere profile and creates no friend.
        EXPECT_FALSE(save(R"({"userId":7,"nickname":"a stranger"})"));
        // Flags count as true when sent as 1, "1" or true, but the string "true" for isDnd reads
        // as false. The level in memberLevel, "3", wins over vipStatus 1.
        auto row = save(R"({"id":7,"groupId":"4","remarkNickName":"老李","isSpecialCare":1,"isTop":"1","isDnd":"true",
                            "noLookHim":true,"online":true,"onlineWeb":true,"memberLevel":"3","vipStatus":1})");
        EXPECT_EQ(std::tuple(row.value().isDnd, row->vipStatus), std::tuple(false, 3));

        // A profile leaves the account's own settings alone: an explicit false for special care
        // and a null remark change nothing, and the absent groupId stays 4. The missing onlineWeb
        // does fall back to false, while online is kept.
        row = save(R"({"id":7,"nickName":"Li","isSpecialCare":false,"remarkNickName":null})");
        EXPECT_EQ(settings(row.value()), std::tuple("老李", 4, true, true, true, true));
        EXPECT_EQ(std::tuple(row->nickname, row->onlineWeb), std::tuple("Li", false));
        // Unlike special care, an explicit isTop is obeyed.
        EXPECT_FALSE(save(R"({"id":7,"isTop":false})").value().isTop);

        // The entries 1 and "x" are skipped because they are not objects. The group passed as
        // argument, 9, overrides the object's own 2, and settings the object lacks are reset,
        // except online.
        saveFriendsFromJsonBatch(db, me, Json::parse(R"([1, "x", {"friendId":7,"groupId":2}])"), 9);
        EXPECT_THAT(idsOf(getAllFriends(db, me)), ElementsAre("7"));
        EXPECT_EQ(settings(getFriend(db, me, "7").value()),
                  std::tuple(std::optional<QString>(), 9, false, false, false, true));

        EXPECT_FALSE(save(R"({"id":7,"deleted":1,"remarkNickName":"gone"})"));
        // A profile does not bring a deleted friend back. The next object does, because it has the
        // key groupId, even with null, and the remark stored with the deletion must not return
        // with it.
        EXPECT_FALSE(save(R"({"id":7,"nickname":"a stranger again"})"));
        EXPECT_EQ(save(R"({"id":7,"groupId":null})").value().remarkNickName, std::nullopt);
    });
}

TEST(FriendStore, ASnapshotIsMergedWholeOrNotAtAll)
{
    inStore([](Db& db) {
        // These rows show what a snapshot does to existing data. Friend 2 stays and lends its name
        // and picture to its blacklist entry, the old group and the entry for 99 disappear, and
        // the session with the newly blocked 2 is removed.
        saveFriendFromJson(db, me, Json::parse(R"({"friendId":2,"showNickName":"Wu","headImage":"wu.png"})"));
        saveFriendGroup(db, {.userId = me, .groupId = 1, .groupName = "old"});
        localAddBlacklist(db, {.userId = me, .targetUserId = "99"});
        saveSession(db, {.userId = me, .sessionId = "p2p_2_12", .type = 1});
        // Friend 9 comes three times and is merged into one row: the first nickname stays, the
        // specialCare list sets the flag, and the enclosing group's 4 wins over the 2 and 5 in the
        // objects. Entries without an id are skipped.
        saveFriendBootstrap(db, me, Json::parse(R"({
            "friendList": [{"id":9,"nickName":"first","groupId":2,"deleted":1}, {"nickName":"no id"}],
            "specialCare": [{"id":9,"nickName":"second"}],
            "groups": [{"groupId":"4","groupName":"家人","friends":[{"id":9,"groupId":5}]}],
            "blackList": [{"userId":2,"blackTime":1700000000}, {"id":3,"createTime":{"$date":"1800000000000"}}, {}]})"));
    });
    // A list of the wrong type or an entry that is not an object rejects the snapshot. In the last
    // one the valid entry 5 precedes the bad 7, so the two blacklist rows expected below also show
    // that nothing was stored halfway.
    for (const char* damaged : {R"({"friends":{}})", R"({"groups":[{"friends":3}]})", R"({"blacklist":[{"id":5},7]})"})
        EXPECT_THROW(await(db().write(saveFriendBootstrap, me, Json::parse(damaged))), Error) << damaged;

    inStore([](Db& db) {
        const FriendEntity row = getFriend(db, me, "9").value();
        EXPECT_EQ(std::tuple(row.nickname, row.groupId, row.isSpecialCare), std::tuple("first", 4, true));
        EXPECT_THAT(idsOf(getAllFriends(db, me)), UnorderedElementsAre("2", "9"));
        EXPECT_FALSE(getSession(db, me, "p2p_2_12"));
    });
    QObject context;
    QList<FriendGroupEntity> groups;
    QList<BlacklistEntity> blocked;
    watchAllFriendGroups(&context, me, [&](const auto& rows) { groups = rows; });
    watchAllBlacklists(&context, me, [&](const auto& rows) { blocked = rows; });
    WAIT_FOR(groups.size() == 1 && blocked.size() == 2);
    EXPECT_EQ(groups[0].groupName, "家人");
    // Newest first. The $date string is already in milliseconds, whereas blackTime 1700000000 is
    // in seconds and is stored multiplied by 1000.
    EXPECT_EQ(blocked[0].createTime, 1'800'000'000'000);
    EXPECT_EQ(std::tuple(blocked[1].nickname, blocked[1].headImageThumb, blocked[1].createTime),
              std::tuple("Wu", "wu.png", 1'700'000'000'000));
}

TEST(FriendStore, ListsCountsAndSearchesTheVisibleFriends)
{
    await(db().write(saveFriendsFromJsonBatch, me, Json::parse(R"([
        {"id":1,"nickName":"Émile","sortKeyInitial":"E","groupId":4}, {"id":2,"nickName":"100%","groupId":0},
        {"id":3,"nickName":"Zhou","sortKeyInitial":"Z","isSpecialCare":1,"remarkNickName":"xaBy"},
        {"id":4,"nickName":"ab","deleted":1}])"),
                     std::nullopt));
    // Keywords are trimmed and compared without regard to case, accented letters included, and %
    // and _ are literal. "1" finds friend 1 by id and friend 2 by the nickname "100%". Friend 4
    // would match "Ab" but is deleted.
    const std::pair<QString, QStringList> searches[] = {{" Ab ", {"3"}}, {"%", {"2"}},   {"_", {}},
                                                        {"  ", {}},      {"émi", {"1"}}, {"1", {"2", "1"}}};
    for (const auto& [keyword, found] : searches)
        EXPECT_EQ(idsOf(await(db().read(searchFriendsByKeyword, me, keyword))), found) << qPrintable(keyword);

    QObject context;
    QStringList listed;
    // Starts at -1, which no count can be, so the wait cannot pass before the first delivery.
    int ungrouped = -1;
    watchAllFriends(&context, me, 0, [&](const auto& rows) { listed = idsOf(rows); });
    watchDefaultFriendsCount(&context, me, [&](int count) { ungrouped = count; });
    WAIT_FOR(ungrouped == 1 && listed == QStringList{"3", "2", "1"});
    // Deleting the group keeps its member: friend 1 moves to the default group and raises the
    // count from 1 to 2.
    await(db().write(deleteFriendGroup, me, 4));
    WAIT_FOR(ungrouped == 2);
}

TEST(FriendStore, ARemarkRenamesTheFriendEverywhere)
{
    inStore([](Db& db) {
        saveFriendFromJson(db, me, Json::parse(R"({"friendId":3,"nickName":"Li"})"));
        saveSession(db, {.userId = me, .sessionId = "p2p_3_12", .type = 1, .targetId = "3"});
        saveGroupMembers(db, {{.userId = me, .groupId = "8", .memberUserId = "3"}});
        // The second round clears the remark. The friend and the session then fall back to the
        // nickname "Li", while the member row holds the empty remark itself.
        for (const auto& [remark, shown] : {std::pair<QString, QString>{"老李", "老李"}, {"", "Li"}}) {
            updateFriendRemark(db, me, "3", remark);
            EXPECT_EQ(getFriend(db, me, "3").value().showNickName, shown);
            EXPECT_EQ(getSession(db, me, "p2p_3_12").value().name, shown);
            EXPECT_EQ(getGroupMember(db, me, "8", "3").value().remarkNickName, remark);
        }
    });
}

TEST(FriendStore, DeletingAFriendSparesTheGroupOfTheSameNumber)
{
    inStore([](Db& db) {
        saveFriendsFromJsonBatch(db, me, Json::parse(R"([{"id":3},{"id":4},{"id":5}])"), std::nullopt);
        saveGeneralCache(db, me, CacheKey::momentsFirstPage, "[]");
        replaceSessions(db, {{.userId = me, .sessionId = "p2p_3_12", .type = 1},
                             {.userId = me, .sessionId = "p2p_5_12", .type = 1},
                             {.userId = me, .sessionId = "group_3", .type = 2, .targetId = "3"}});
        // One message per session id, including the short forms "p2p_3", "3" and "4". A bare
        // number may mean a user or a group: "3" survives because a session for group 3 exists,
        // "4" goes with its friend.
        for (const QString id : {"p2p_3_12", "p2p_3", "3", "group_3", "4", "p2p_5_12"})
            db.insert(MessageEntity{.userId = me, .messageId = id, .sessionId = id});
        localDeleteFriend(db, me, "3", true);
        localDeleteFriend(db, me, "4", true);
        // With false the friend goes, but the conversation and its messages stay.
        localDeleteFriend(db, me, "5", false);

        EXPECT_TRUE(getAllFriends(db, me).isEmpty());
        EXPECT_FALSE(getGeneralCache(db, me, CacheKey::momentsFirstPage));
        EXPECT_THAT(db.column<QString>("SELECT session_id FROM sessions"), UnorderedElementsAre("group_3", "p2p_5_12"));
        EXPECT_THAT(db.column<QString>("SELECT session_id FROM messages"),
                    UnorderedElementsAre("3", "group_3", "p2p_5_12"));
    });
}

TEST(FriendStore, TheCleanUpAtStartSparesWhatUsersWrote)
{
    // A separate store object writes the rows first. The test depends on the shared db() doing its
    // start-up work only after they are in the file.
    AppDatabase earlierRun;
    await(earlierRun.write([](Db& db) {
        const QString request = R"({"applyTime":1})";
        const QString ended = "好友关系已解除";
        // The same text is stored under several types, so content alone must not decide. Only the
        // request of type 70 is removed, not the identical text of type 0. The ended notice takes
        // its session away only as type 21 in a private chat, not as typed text or in a group.
        const struct {
            QString id, type, content;
        } messages[] = {
            {"request", "70", request}, {"text", "0", request},
            {"card", "22", request},    {"nested", "23", R"({"list":[{"recvHeadImage":""}]})"},
            {"p2p_2_12", "21", ended},  {"p2p_3_12", "text", ended},
            {"group_4", "21", ended},
        };
        for (const auto& m : messages) {
            const MessageEntity row{.userId = me, .messageId = m.id, .type = m.type, .content = m.content};
            db.insert(row);
            // Message and session share one id here, and lastMessageId ties the session to the
            // notice that decides its fate.
            if (m.content == ended)
                saveSession(db, {.userId = me,
                                 .sessionId = m.id,
                                 .type = m.id == "group_4" ? 2 : 1,
                                 .lastMessage = ended,
                                 .lastMessageId = m.id});
        }
        db.insert(FriendEntity{.userId = "another account"});
    }));
    inStore([](Db& db) {
        EXPECT_THAT(db.column<QString>("SELECT session_id FROM sessions"), UnorderedElementsAre("p2p_3_12", "group_4"));
        EXPECT_THAT(db.column<QString>("SELECT message_id FROM messages WHERE content LIKE '{%'"),
                    UnorderedElementsAre("text", "card", "nested"));
        EXPECT_FALSE(db.exists<FriendEntity>("true"));
    });
}

} // namespace
} // namespace ondrel
