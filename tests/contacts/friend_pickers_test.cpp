/*
 * Checks the friend rules as plain functions first, then the remark editor and the friend picker
 * that show them at work. The rule tests need no app or server and run tables of inputs against
 * expected results. The page tests launch the app, change a remark and follow it into the picker's
 * search and into the card that is sent. Remarks are limited twice, by the field and again on
 * saving, and the two limits count differently.
 */
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "features/contacts/friend_rules.h"
#include "services/account/account_providers.h"
#include "services/contacts/friend_groups.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

// The nickname follows from the id, so row "7" is called "nick7", and the filter test relies on
// that.
FriendEntity friendRow(const QString& id, std::optional<qint64> groupId, const QString& remark = {})
{
    return {.friendId = id, .groupId = groupId, .nickname = "nick" + id, .remarkNickName = remark};
}

QStringList idsOf(const QList<FriendEntity>& rows)
{
    return valuesOf(rows, &FriendEntity::friendId);
}

TEST(FriendRules, ARemarkIsTrimmedAndSavedUpToTwentyUnits)
{
    // The limit counts UTF-16 units after trimming. One 😀 takes two, so ten make 20 and pass,
    // while twenty make 40 and are refused. An empty string is a valid result that stands for no
    // remark; nullopt is the refusal.
    const std::pair<QString, std::optional<QString>> cases[] = {
        {"  老七 ", "老七"},
        {" \t ", ""},
        {QString("字").repeated(20), QString("字").repeated(20)},
        {QString("字").repeated(21), std::nullopt},
        {QString("😀").repeated(10), QString("😀").repeated(10)},
        {QString("😀").repeated(20), std::nullopt},
    };
    for (const auto& [typed, saved] : cases)
        EXPECT_EQ(acceptedRemark(typed), saved) << typed.toStdString();
}

TEST(FriendRules, GroupsAreReadFromTheStoreAndTheServer)
{
    // The rows cover a null group, group 0, group 3 and a deleted friend of group 3. The deleted
    // one must turn up neither among the members nor among the candidates.
    const QList<FriendEntity> friends{friendRow("1", std::nullopt), friendRow("2", 0), friendRow("3", 3), [] {
                                          FriendEntity gone = friendRow("4", 3);
                                          gone.deleted = true;
                                          return gone;
                                      }()};
    EXPECT_EQ(idsOf(membershipOf(friends, 3).members), QStringList{"3"});
    EXPECT_EQ(idsOf(membershipOf(friends, 3).candidates), QStringList({"1", "2"}));
    // Membership compares ids strictly: friend 2 with 0 is a member of group 0, friend 1 with null
    // is not. The tick below treats both as 0.
    EXPECT_EQ(idsOf(membershipOf(friends, 0).members), QStringList{"2"});

    const QList<FriendGroupEntity> groups{{.groupId = 3, .groupName = "家人"}};
    EXPECT_EQ(manageTitle(groups, 3), "管理分组: 家人");
    EXPECT_EQ(manageTitle(groups, 0), "管理分组: 未知分组");
    // A tick needs a group that is in the list. Friend "5" points to group 9, only group 3 is
    // known, so 0 is ticked.
    const std::pair<std::optional<FriendEntity>, qint64> ticks[] = {
        {std::nullopt, 0}, {friends[0], 0}, {friends[1], 0}, {friends[2], 3}, {friendRow("5", 9), 0}};
    for (const auto& [row, ticked] : ticks)
        EXPECT_EQ(tickedGroupOf(row, groups), ticked);

    // The id may be a number or numeric text, at the top or inside "data", under groupId or id. A
    // groupId that is present decides: 0 is refused although id holds 4. A "data" that is no
    // object is refused as well, whatever stands beside it. An empty name gives way to the typed
    // one.
    const std::pair<QJsonObject, std::optional<FriendGroupEntity>> answers[] = {
        {{{"groupId", 5}, {"groupName", "球友"}, {"sortNo", "2"}},
         FriendGroupEntity{.userId = "9", .groupId = 5, .groupName = "球友", .sortNo = 2}},
        {{{"data", QJsonObject{{"id", "7"}, {"groupName", ""}}}},
         FriendGroupEntity{.userId = "9", .groupId = 7, .groupName = "打字"}},
        {{{"groupId", "abc"}}, std::nullopt},
        {{{"groupId", 0}, {"id", 4}}, std::nullopt},
        {{{"data", "oops"}, {"groupId", 4}}, std::nullopt},
    };
    for (const auto& [answer, group] : answers) {
        auto read = createdFriendGroup("9", answer, "打字");
        // Levelled so that the comparison of whole entities rests on the other fields.
        if (read)
            read->updatedAt = 0;
        EXPECT_EQ(read, group) << Json(answer).encode().toStdString();
    }
}

TEST(FriendRules, TheFilterTakesTheShownNameOrTheIdAsTyped)
{
    const FriendEntity remarked = friendRow("1024", {}, "Alice Wu");
    // The remark hides the nickname, so "nick" misses although the nickname is "nick1024". The
    // filter is not trimmed: "ce w" matches inside "Alice Wu", while " alice" finds nothing.
    const std::pair<QString, bool> cases[] = {{"", true},   {"alice", true}, {"ce w", true},
                                              {"02", true}, {"nick", false}, {" alice", false}};
    for (const auto& [filter, passes] : cases)
        EXPECT_EQ(passesFilter(remarked, filter), passes) << filter.toStdString();
    EXPECT_TRUE(passesFilter(friendRow("7", {}), "NICK7"));
    FriendEntity gone = remarked;
    gone.deleted = true;
    // An empty filter lets everyone through, except a deleted friend.
    EXPECT_FALSE(passesFilter(gone, ""));
}

/// Friends with a conversation each.
class FriendPickers : public WorldTest {
protected:
    FriendPickers()
    {
        world.befriend(me, me + 2);
        world.send(peer, chat, {"在吗"});
        world.send(me + 2, other, {"早"});
    }

    // Set before the constructor's body runs, which already sends a message to this chat.
    const QString other = devserver::World::chatOf(me, me + 2);
};

TEST_F(FriendPickers, ARemarkIsShownEverywhereAndItsFriendSentAsACard)
{
    launchSynced(narrowWindow);
    routerProvider().push(Path("/chat_settings").with("friendId", peer));
    click("修改备注");
    WAIT_FOR(location() == "/edit_remark");
    EXPECT_EQ(textOf("请输入备注"), "");

    // The field counts what one sees, the button what is saved.
    fill("请输入备注", QString("字").repeated(25));
    EXPECT_EQ(textOf("请输入备注"), QString("字").repeated(20));
    // One 👍🏽 is a single visible character but four UTF-16 units. The field accepts twenty and
    // cuts only "多"; saving then counts 80 units and refuses.
    fill("请输入备注", QString("👍🏽").repeated(20) + "多");
    EXPECT_EQ(textOf("请输入备注"), QString("👍🏽").repeated(20));
    click("完成");
    ASSERT_TRUE(sees("备注长度不能超过20个字符"));
    EXPECT_EQ(location(), "/edit_remark");

    fill("请输入备注", "  苏苏 ");
    click("完成");
    ASSERT_TRUE(sees("备注修改成功"));
    EXPECT_EQ(server.lastRequest("/friend/update/remark").body["remarkNickName"].text(), "苏苏");
    routerProvider().pop();
    ASSERT_TRUE(sees("苏苏"));

    routerProvider().push(Path("/chat").with("id", other));
    click("更多功能");
    click("名片");
    WAIT_FOR(location() == "/friend_selector");
    ASSERT_TRUE(sees("选择联系人名片") && sees("苏苏") && sees("陈默"));
    // "晚晴" is part of the friend's nickname 苏晚晴, which the new remark now covers, so the search
    // comes up empty.
    fill("搜索朋友昵称", "晚晴");
    ASSERT_TRUE(sees("未找到相关联系人"));
    // The last three digits of the id still find him.
    fill("搜索朋友昵称", QString::number(peer).right(3));
    ASSERT_TRUE(seesNo("陈默"));
    click("苏苏");
    // The sent message is read only once it stands in the store as type 5 under a numeric id; the
    // check for an empty list comes first because first() needs an element.
    WAIT_FOR(!messages(other).isEmpty() && messages(other).first().messageType == 5 &&
             parseInteger(messages(other).first().messageId));
    const Json card = Json::parse(messages(other).first().content);
    EXPECT_EQ(card["userId"].text(), QString::number(peer));
    // The card carries the remark as its nickName, not the friend's own nickname.
    EXPECT_EQ(card["nickName"].text(), "苏苏");
}

TEST_F(FriendPickers, TheRemarkEditorStartsFromItsDefaultAndLeavesWithNothing)
{
    launchSynced(narrowWindow);
    // The task from push() finishes when the page closes. Leaving by the back button gives a
    // payload that is not present, so a caller can tell it from a saved or chosen result.
    const Task<Payload> editing = routerProvider().push("/edit_remark");
    EXPECT_EQ(textOf("请输入备注"), QString::fromUtf16(defaultRemarkText));
    click("返回");
    EXPECT_FALSE(await(editing).isPresent());

    const Task<Payload> picking = routerProvider().push("/friend_selector");
    ASSERT_TRUE(sees("陈默"));
    click("返回");
    EXPECT_FALSE(await(picking).isPresent());
}

} // namespace
} // namespace ondrel::test
