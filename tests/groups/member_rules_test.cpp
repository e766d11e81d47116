/*
 * Checks the plain rules behind the group member pages: whom a management mode offers, which
 * limits and texts it carries, what a viewer may do, how members are sorted and searched, and when
 * a rule switch counts as on. The tests work on rows and JSON built on the spot, with no server,
 * store or window. Most are tables of cases run through one loop, whose failure output names the
 * inputs so that the broken row can be found. Candidate lists are compared by id, in order.
 */
#include "features/group/group_rules.h"
#include "features/group/member_rules.h"
#include "services/people/member_order.h"
#include "support/test.h"

namespace ondrel {
namespace {

// The name is built from the id, so a row can be told apart by either. The defaults describe an
// ordinary, unmuted member who is still in the group, and a test states only what differs.
GroupMemberEntity member(const QString& id, bool manager = false, bool muted = false, bool quit = false)
{
    return {.memberUserId = id, .showNickName = "成员" + id, .isManager = manager, .isMuted = muted, .quit = quit};
}

QStringList idsOf(const QList<Candidate>& candidates)
{
    return test::valuesOf(candidates, &Candidate::id);
}

TEST(MemberRules, EachModeOffersWhomTheViewerMayActOn)
{
    // 1 owns the group, 2 and 3 manage it, 5 is muted, 6 has quit.
    const QList<GroupMemberEntity> rows{member("1"), member("2", true),        member("3", true, true),
                                        member("4"), member("5", false, true), member("6", false, true, true)};
    using enum GroupSelectType;
    struct Case {
        GroupSelectType type;
        QString owner;
        QString me;
        QStringList offered;
    };
    // Row 6 has quit and appears in no result. On removal, owner 1 gets the other four, 2 to 5,
    // while manager 2 loses the owner, himself and his fellow manager 3, which leaves 4 and 5.
    // Muting also drops those already muted, so the owner gets 2 and 4; unmuting keeps just the
    // muted, 3 and 5. Inviting offers nobody here because its people come from friendCandidates,
    // not from the member rows.
    const Case cases[] = {
        {addAdmin, "1", "1", {"4", "5"}},
        // Without an owner id the owner is offered too.
        {addAdmin, "", "1", {"1", "4", "5"}},
        {removeMember, "1", "1", {"2", "3", "4", "5"}},
        {removeMember, "1", "2", {"4", "5"}},
        {muteMember, "1", "1", {"2", "4"}},
        {muteMember, "1", "2", {"4"}},
        {unmuteMember, "1", "1", {"3", "5"}},
        {unmuteMember, "1", "2", {"5"}},
        // An unmuting viewer does not leave himself out.
        {unmuteMember, "1", "5", {"5"}},
        {inviteMember, "1", "1", {}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(idsOf(memberCandidates(each.type, rows, each.owner, each.me)), each.offered)
            << nameOf(each.type).toStdString() << " by " << each.me.toStdString();
}

TEST(MemberRules, FriendsInTheGroupAreDisabledAndTheDeletedLeftOut)
{
    const QList<FriendEntity> friends{
        {.friendId = "2", .nickname = "甲"}, {.friendId = "7", .nickname = "乙"}, {.friendId = "8", .deleted = true}};
    // Member 7 has quit, so friend 7 counts as outside the group and can be picked again. Friend 2
    // is still inside and stays listed but disabled, and the deleted friend 8 is dropped
    // altogether.
    const QList<Candidate> candidates = friendCandidates(friends, {member("2"), member("7", false, false, true)});
    // Stops the test on a wrong list, since the next two lines index its first two entries.
    ASSERT_EQ(idsOf(candidates), QStringList({"2", "7"}));
    EXPECT_TRUE(candidates[0].disabled);
    EXPECT_FALSE(candidates[1].disabled);
}

TEST(MemberRules, ModesReadTheirNamesAndTexts)
{
    // A name that matches no mode reads as addAdmin instead of failing, so a mistyped route opens
    // that mode.
    for (const auto& [name, type] :
         std::initializer_list<std::pair<QString, GroupSelectType>>{{"inviteMember", GroupSelectType::inviteMember},
                                                                    {"unmuteMember", GroupSelectType::unmuteMember},
                                                                    {"whatever", GroupSelectType::addAdmin},
                                                                    {"", GroupSelectType::addAdmin}})
        EXPECT_EQ(selectTypeOf(name), type) << name.toStdString();
    // The limit of 50 is worked into three texts, so changing the number must change them all.
    // Going over the limit has a wording of its own for invitations, unlike removal below.
    const SelectMode invite = modeOf(GroupSelectType::inviteMember);
    EXPECT_EQ(invite.limit, 50);
    EXPECT_EQ(invite.limitLine(), "单次最多可邀请 50 人");
    EXPECT_EQ(invite.pickLine(), "一次最多可选择 50 个好友");
    EXPECT_EQ(invite.overLimit(), "一次最多只能邀请 50 人");
    const SelectMode remove = modeOf(GroupSelectType::removeMember);
    EXPECT_EQ(remove.limit, 200);
    EXPECT_EQ(remove.done(2), "已将选中的 2 位成员移出群聊");
    EXPECT_EQ(remove.overLimit(), "一次最多只能选择 200 人");
    EXPECT_EQ(modeOf(GroupSelectType::muteMember).done(3), "已对 3 位成员进行禁言");
}

TEST(MemberRules, TheViewerSeesTheActionsOfHisRole)
{
    const QList<GroupMemberEntity> rows{member("1"), member("2", true), member("3")};
    struct Case {
        QString me;
        const char* group;
        bool leads;
        bool hasActions;
    };
    // Leading follows from the role alone: manager 2 keeps his actions although ordinary members
    // may not invite. Ordinary member 3 has actions only through the right to invite, which holds
    // when the field is missing and is lost on false as well as on the text "0". Viewer 9 has no
    // row in the group at all.
    const Case cases[] = {
        {"1", "{}", true, true},
        {"2", R"({"isAllowInvite": false})", true, true},
        {"3", "{}", false, true},
        {"3", R"({"isAllowInvite": false})", false, false},
        {"3", R"({"isAllowInvite": "0"})", false, false},
        // One who has quit invites nobody.
        {"9", "{}", false, false},
        {"3", R"({"quit": true})", false, false},
    };
    for (const Case& each : cases) {
        const MemberViewer viewer = viewerOf(rows, "1", each.me, Json::parse(each.group));
        EXPECT_EQ(viewer.leads(), each.leads) << each.me.toStdString() << each.group;
        EXPECT_EQ(viewer.hasActions(), each.hasActions) << each.me.toStdString() << each.group;
    }
    // The nested numeric id comes back as text. When the group names no owner, the second argument
    // is used.
    EXPECT_EQ(ownerIdOf(Json::parse(R"({"owner": {"id": 4}})")), "4");
    EXPECT_EQ(ownerIdOf(Json::parse("{}"), "7"), "7");
}

TEST(MemberRules, TheFirstScreenIsTheHeadOfTheWholeOrder)
{
    QList<GroupMemberEntity> rows;
    // The ids are deliberately out of order, and 42 is the one manager. QByteArray makes this a
    // comparison of text; two char pointers would be compared by address.
    for (const char* id : {"9", "100", "7", "10", "42", "3", "8"})
        rows.append(member(id, QByteArray(id) == "42"));
    QList<GroupMemberEntity> sorted = rows;
    sortMembers(sorted, "8");
    // The counts cover nothing, a part, exactly the seven rows and more than there are. The
    // std::min is needed because QList::first must not be asked for more than the list holds.
    for (const qsizetype count : {0, 3, 7, 20})
        EXPECT_EQ(firstMembers(rows, "8", count), sorted.first(std::min(count, sorted.size()))) << count;
    // The id handed to the sort leads, then the manager. After them 10 comes before 3, so ids are
    // ordered as text and not as numbers.
    EXPECT_EQ(sorted.first(3), QList({member("8"), member("42", true), member("10")}));
}

TEST(MemberRules, TheSearchIgnoresCaseAndTheId)
{
    GroupMemberEntity row = member("1024");
    // member() put the id into the name. Without this replacement the query "1024" would match
    // through the name and the case would prove nothing.
    row.showNickName = "xABy";
    row.remarkNickName = "老王";
    // Either name can match. " AB " finds "xABy" once it is trimmed and its case ignored, and a
    // query of spaces lets the row pass.
    for (const auto& [typed, passes] : std::initializer_list<std::pair<QString, bool>>{
             {"ab", true}, {" AB ", true}, {"王", true}, {"1024", false}, {"   ", true}, {"abz", false}})
        EXPECT_EQ(matches(row, queryOf(typed)), passes) << typed.toStdString();
}

TEST(GroupRules, EachSwitchIsOnWhileItsRuleHolds)
{
    const auto rule = [](const char* key) {
        const auto rules = groupRuleSwitches();
        // Returns a copy, because the list is local to the lambda and a reference into it would
        // dangle. The key must exist: the result of find is dereferenced unchecked.
        return *std::ranges::find(rules, QString(key), &GroupRuleSwitch::key);
    };
    EXPECT_EQ(groupRuleSwitches().size(), 13u);
    for (const GroupRuleSwitch& each : groupRuleSwitches())
        EXPECT_FALSE(each.isOn(Json::parse("{}"))) << each.title.toStdString();

    // This switch forbids what its field allows, so it reads inverted: false and "0" mean on,
    // while "1", "true" and 1 mean off. Writing is inverted too, and turning it on stores false.
    const GroupRuleSwitch invite = rule("isAllowInvite");
    for (const auto& [group, on] :
         std::initializer_list<std::pair<const char*, bool>>{{R"({"isAllowInvite": "0"})", true},
                                                             {R"({"isAllowInvite": false})", true},
                                                             {R"({"isAllowInvite": "1"})", false},
                                                             {R"({"isAllowInvite": "true"})", false},
                                                             {R"({"isAllowInvite": 1})", false}})
        EXPECT_EQ(invite.isOn(Json::parse(group)), on) << group;
    EXPECT_FALSE(invite.keyFor(true));

    // Here the field itself forbids, so on and true agree in both directions.
    const GroupRuleSwitch nick = rule("isForbidModifyNick");
    EXPECT_TRUE(nick.isOn(Json::parse(R"({"isForbidModifyNick": true})")));
    EXPECT_FALSE(nick.keyFor(false));
    EXPECT_EQ(nick.switchedOff, "已允许普通成员修改昵称");
    // The failure texts are prefixes that end in a colon, ready for the error message. Muting
    // everyone has its own, and isApply shows the general one.
    EXPECT_EQ(rule("isAllMuted").failure(), "设置全员禁言失败: ");
    EXPECT_EQ(rule("isApply").failure(), "操作失败: ");
}

} // namespace
} // namespace ondrel
