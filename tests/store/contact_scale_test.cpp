/*
 * Catches contact, session and member queries that scan whole tables. It counts SQLite virtual
 * machine steps for a list of operations with 100 contacts stored, adds 4,900 more, and runs the
 * same list again. Steps are compared instead of time, so the result does not depend on the
 * machine's speed.
 */
#include "core/database/friend_store.h"
#include "core/database/group_member_store.h"
#include "message_fixture.h"

namespace ondrel::test {
namespace {

using namespace store;

/// For each number a friend with a conversation, a member of group 7 and a message that has been read.
void grow(Db& db, int from, int to)
{
    // The upper bound is excluded, so grow(100, 200) and grow(200, 5100) join without a duplicate
    // id.
    for (int n = from; n < to; ++n) {
        const QString id = QString::number(n);
        db.insert(FriendEntity{.userId = me, .friendId = id});
        db.insert(
            SessionEntity{.userId = me, .sessionId = "p2p_1_" + id, .type = 1, .targetId = id, .lastMessageTime = n});
        db.insert(GroupMemberEntity{.userId = me, .groupId = "7", .memberUserId = id, .version = n});
        db.insert(with(received(id, groupChat), &MessageEntity::isRead, true));
    }
}

TEST(ContactScale, EverydayWorkDoesNotGrowWithTheStore)
{
    const QString peer = "100";
    // The operations run in this order, twice, on one store and leave their effects behind. Those
    // that remove or block use "9", an id grow() never creates, so they take none of the grown
    // rows away.
    const std::vector<std::pair<const char*, std::function<void(Db&)>>> operations{
        {"conversation list", [](Db& db) { getSessionsWithDetail(db, me); }},
        {"missing session", [](Db& db) { getSession(db, me, "group_8"); }},
        {"session by target", [&](Db& db) { getSessionByTargetId(db, me, peer); }},
        {"message", [](Db& db) { updateSessionOnMessage(db, me, groupChat, received("m", groupChat), 1); }},
        {"read", [](Db& db) { clearUnreadCount(db, me, groupChat); }},
        {"pin", [&](Db& db) { updateSessionTop(db, me, peer, true); }},
        {"presence", [&](Db& db) { updateUserOnlineStatus(db, me, peer, true, false); }},
        {"profile", [&](Db& db) { saveFriendFromJson(db, me, Json::parse(R"({"id":100})")); }},
        {"changed friends", [&](Db& db) { saveFriendsFromJsonBatch(db, me, Json::parse(R"([{"id":100}])"), {}); }},
        {"remark", [&](Db& db) { updateFriendRemark(db, me, peer, "老李"); }},
        {"block", [](Db& db) { localAddBlacklist(db, {.userId = me, .targetUserId = "9"}); }},
        {"unfriend", [](Db& db) { localDeleteFriend(db, me, "9", true); }},
        {"members by id", [&](Db& db) { getGroupMembersByIds(db, me, "7", {peer, "101"}); }},
        {"member version", [](Db& db) { getGroupMembersMaxVersion(db, me, "7"); }},
        {"member avatar", [&](Db& db) { updateGroupMemberGlobalAvatar(db, me, peer, "a.png"); }},
        {"member leaves", [](Db& db) { deleteGroupMembers(db, me, "7", {"9"}); }},
    };
    inStore([&](Db& db) {
        const auto cost = [&](const auto& operation) {
            const qint64 before = stepsTaken(db);
            operation(db);
            return stepsTaken(db) - before;
        };
        grow(db, 100, 200);
        // The key is the address of the name, not its text. This works because both loops take the
        // names from the same vector.
        QHash<const char*, qint64> small;
        for (const auto& [name, operation] : operations)
            small[name] = cost(operation);
        grow(db, 200, 5100);
        // There are fifty times as many contacts by now, so a full scan would far exceed the
        // factor of two, which still leaves room for deeper indexes.
        for (const auto& [name, operation] : operations)
            EXPECT_LT(cost(operation), small[name] * 2) << name;
    });
}

} // namespace
} // namespace ondrel::test
