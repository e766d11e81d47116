/*
 * Follows an owned premium number from the raw record to the card, the dialogs and the group that
 * takes it. The first tests feed records, profiles and rows straight to the reading rules and fix
 * which key wins and what stands in for a missing one. The journeys then run the app against the
 * seeded server, where the sheet of groups is filled from the client's own database. For that
 * reason they wait for the synchronised rows before opening it.
 */
#include "core/database/app_database.h"
#include "core/database/group_store.h"
#include "devserver/mall_shop.h"
#include "devserver/world/world.h"
#include "features/mall/pages/my_goods_cards.h"
#include "features/mall/pages/my_premium_number_page.h"
#include "features/mall/pages/my_premium_number_rules.h"
#include "services/account/account_providers.h"
#include "shared/navigation/responsive_util.h"
#include "support/app_test.h"

namespace ondrel::test {
namespace {

TEST(OwnedNumbers, TheCardAndTheDialogReadTheSameNumber)
{
    struct Case {
        const char* record;
        int beType;
        const char* number;
        const char* id;
        const char* expiry;
        bool inUse;
    };
    // Keys are tried in order: "beSn" beats "beautifulMark" and "beId" beats "id", so the first
    // record reads 8888 and 3. A number sent as 520 becomes text, and a time is cut to its date.
    // An empty "expTime" gives way to "expireTime" for kind 1 but not for kind 0, which then shows
    // "永久".
    const Case cases[] = {
        {R"({"beSn": "8888", "beautifulMark": "1", "beId": 3, "id": 4})", 0, "8888", "3", "永久", false},
        {R"({"beautifulNumber": 520, "id": 4, "expTime": "2026-01-02T10:00:00", "useStatus": 1})", 0, "520", "4",
         "2026-01-02", true},
        // A group number may name itself only as "beautifulNo" or inside "beautiful"; a personal one may not.
        {R"({"beautifulNo": "321", "useStatus": "1"})", 1, "321", "", "永久", true},
        {R"({"beautifulNo": "321", "useStatus": "1"})", 0, "", "", "永久", true},
        {R"({"beautiful": {"beautifulMark": "777", "id": 5}, "useStatus": true})", 1, "777", "5", "永久", true},
        {R"({"beautiful": {"beautifulMark": "777", "id": 5}})", 2, "", "5", "永久", false},
        {R"({"number": "66", "expTime": "", "expireTime": "2027-03-04T00:00:00", "useStatus": "0"})", 1, "66", "",
         "2027-03-04", false},
        {R"({"number": "66", "expTime": "", "expireTime": "2027-03-04T00:00:00", "useStatus": 0})", 0, "66", "", "永久",
         false},
        {R"({"beautifulMark": "99", "useStatus": null})", 2, "99", "", "永久", false},
        // Only absent, 0 and "0" are idle.
        {R"({"beautifulMark": "98", "useStatus": false})", 0, "98", "", "永久", true},
    };
    for (const Case& each : cases) {
        const OwnedNumber number = OwnedNumber::of(Json::parse(each.record), each.beType);
        EXPECT_EQ(number.number, each.number) << each.record;
        EXPECT_EQ(number.id.text(), each.id) << each.record;
        EXPECT_EQ(number.expiry, each.expiry) << each.record;
        EXPECT_EQ(number.inUse, each.inUse) << each.record;
    }
    // A group number in use says so without a button; a personal one in use still has its grey button.
    const QJsonArray inUse{QJsonObject{{"beSn", "1"}, {"useStatus", 1}}};
    // The cards here begin with the record itself, so index 0 is the number and not a heading.
    EXPECT_EQ(MyPremiumNumberPage::cardsOf(inUse, 1)[0].note, "已使用");
    EXPECT_TRUE(MyPremiumNumberPage::cardsOf(inUse, 1)[0].button.isEmpty());
    EXPECT_EQ(MyPremiumNumberPage::cardsOf(inUse, 0)[0].button, "已使用");
    EXPECT_EQ(MyPremiumNumberPage::cardsOf(inUse, 0)[0].look, OwnedCard::Look::Grey);
}

TEST(OwnedNumbers, TheHeaderReadsTheProfileLeniently)
{
    const UserEntity row{.userId = "10001", .nickname = "林一舟", .avatar = "https://a/b.png", .vipStatus = 2};
    // Each call sees the same stored row unless signedIn is false, and no cached frame, so a
    // difference between results comes from the profile text.
    const auto header = [&row](const char* profile, bool signedIn = true) {
        return numberOwnerHeaderOf(Json::parse(profile), signedIn ? std::optional(row) : std::nullopt, {});
    };
    // The level's name outweighs a memberLevel of 0, given as a number or as text. "至尊SVIP" also
    // contains "SVIP", so the longer name has to be recognised first to give 3 and not 2.
    EXPECT_EQ(header(R"({"memberLevel": 0, "memberLevelName": "SVIP会员"})").vipLevel, 2);
    EXPECT_EQ(header(R"({"memberLevel": "0", "memberLevelName": "至尊SVIP"})").vipLevel, 3);
    // The level's keys in their order, and an expiry alone, or "isVIP", makes no member here.
    EXPECT_EQ(header(R"({"vipStatus": "2", "vipLevel": 3})").vipLevel, 2);
    EXPECT_EQ(header(R"({"vipLevel": 3})").vipLevel, 3);
    EXPECT_EQ(header(R"({"nickName": "阿舟", "vipExpireTime": 1900000000000, "isVIP": true})").vipLevel, 0);
    // "0" is a number.
    EXPECT_EQ(header(R"({"nickName": "阿舟", "beautifulMark": "0"})").idText, "0");
    // The whole header is compared, so members not named here must hold their defaults. Once there
    // is a profile, the row still gives the userId, but its vipStatus of 2 is not taken over.
    EXPECT_EQ(header(R"({"nickName": "阿舟", "userLevel": "7", "beautifulMark": "666888"})"),
              (NumberOwnerHeader{.userId = "10001", .name = "阿舟", .userLevel = 7, .idText = "666888"}));
    // Without a profile the row speaks; without either, nothing is known.
    EXPECT_EQ(header("{}").idText, "10001");
    EXPECT_EQ(header("{}").vipLevel, 2);
    EXPECT_EQ(header("{}").avatar, "https://a/b.png");
    EXPECT_EQ(header("{}", false).idText, "未知");
    EXPECT_EQ(header("{}", false).name, "加载中...");
    // A level that cannot be read as a number becomes 1, the lowest shown here, and not 0.
    EXPECT_EQ(header(R"({"level": "x"})").userLevel, 1);
    EXPECT_TRUE(header(R"({"isBfType": "true"})").isLiang);
    EXPECT_EQ(header(R"({"pendant": "https://f/ring.json"})").frame, "https://f/ring.json");
    // The cached frame steps in when the profile names none.
    EXPECT_EQ(numberOwnerHeaderOf(Json::parse("{}"), row, "https://f/cached.png").frame, "https://f/cached.png");
}

TEST(OwnedNumbers, AFrameThatIsNoAddressIsLookedUpOnlyAmongTheAssets)
{
    // An address is trimmed and kept. A path under assets is kept only if that asset exists, and
    // one that climbs out with ".." gives the empty text, as do absolute paths, file addresses and
    // bare names. The empty text means that no frame is drawn from it.
    const std::pair<const char*, const char*> cases[] = {
        {"https://cdn/frame.png", "https://cdn/frame.png"},
        {" http://cdn/frame.json ", "http://cdn/frame.json"},
        {"assets/images/default/top_bg.png", "assets/images/default/top_bg.png"},
        {"assets/images/default/nothing_here.png", ""},
        {"assets/../../etc/passwd", ""},
        {"/etc/passwd", ""},
        {"file:///tmp/frame.png", ""},
        {"frame.png", ""},
    };
    for (const auto& [text, source] : cases)
        EXPECT_EQ(frameSourceOf(text), source) << text;
}

TEST(OwnedNumbers, OnlyOwnGroupsNotQuitAreOffered)
{
    // Builds a row with just the fields that the choice of groups reads. The remark is optional
    // because an absent one and an empty one are both tried below.
    const auto row = [](const char* id, const char* owner, bool quit, const char* name = "", const char* shown = "",
                        std::optional<QString> remark = {}) {
        return GroupSummaryEntity{.groupId = id,
                                  .ownerId = owner,
                                  .name = name,
                                  .showGroupName = shown,
                                  .remarkGroupName = remark,
                                  .quit = quit,
                                  .beautifulMark = "888"};
    };
    // Group 2 has another owner and group 3 is quit, so both drop out. Group 4 has no name and is
    // called after its id. For group 5 the remark "庚" beats the shown name "己", which beats "戊";
    // the empty remark of group 6 is passed over for "壬".
    const QList<GroupSummaryEntity> rows{row("1", "7", false, "甲"),
                                         row("2", "8", false, "乙"),
                                         row("3", "7", true, "丙"),
                                         row("4", "7", false),
                                         row("5", "7", false, "戊", "己", "庚"),
                                         row("6", "7", false, "辛", "壬", "")};
    QStringList names;
    for (const SelectableGroup& group : selectableGroupsOf(rows, "7"))
        names.append(group.name);
    EXPECT_EQ(names, QStringList({"甲", "群聊_4", "庚", "壬"}));
    // Without a user id no group can be one's own, so nothing is offered.
    EXPECT_TRUE(selectableGroupsOf(rows, "").isEmpty());
}

class OwnedNumbersJourney : public AppTest {
protected:
    OwnedNumbersJourney() : AppTest(Seed::Everything) {}

    devserver::World& world() { return server.state<devserver::World>(); }

    // Searches by name but returns the group through its id, as a reference that tests may change
    // or compare after the server has changed it.
    devserver::Group& groupNamed(const QString& name)
    {
        for (const auto& [id, group] : world().groups())
            if (group.fields["name"].toString() == name)
                return world().group(id);
        throw Error("no such group");
    }

    // Reads the client's database, not the server, so it shows what the synchronisation has
    // brought so far.
    QList<GroupSummaryEntity> storedGroups() { return await(db().read(store::getAllGroups, currentUserId())); }

    // Each call reads the rows anew, which lets it stand inside a wait until a row exists and also
    // passes the test.
    bool stored(const QString& groupId, const std::function<bool(const GroupSummaryEntity&)>& test)
    {
        const QList<GroupSummaryEntity> rows = storedGroups();
        return std::ranges::any_of(rows, [&](const auto& row) { return row.groupId == groupId && test(row); });
    }

    /// The control with this text in the row that shows `name`.
    static Spot inRowOf(const QString& name, const QString& control)
    {
        // The same button text stands in several rows, so the right one is found by height:
        // centres less than 32 apart count as one row.
        const int row = find(name).area.center().y();
        for (const Spot& spot : findAll(control))
            if (std::abs(spot.area.center().y() - row) < 32)
                return spot;
        ADD_FAILURE() << "no " << control.toStdString() << " beside " << name.toStdString();
        return {};
    }

    // Enters through the goods page as a user would, and returns once the numbers page is the
    // current location.
    void open()
    {
        routerProvider().push("/my_goods");
        click("靓号背包");
        WAIT_FOR(location() == "/my_premium_numbers");
    }
};

TEST_F(OwnedNumbersJourney, AGroupNumberGoesOnAnOwnGroupThatIsNotQuit)
{
    launchSignedIn(narrowWindow);
    const QString hikers = QString::number(devserver::demo::hikersGroup);
    // The first synchronisation must have landed before the membership changes, so that the wait
    // below sees a change and not the first copy.
    WAIT_FOR(stored(hikers, [](const auto&) { return true; }));
    // The badminton club is the user's own, but he leaves it now.
    devserver::Group& badminton = groupNamed("羽毛球俱乐部");
    // Works on a copy and hands it to changeMember, the step after which the client's own row
    // turns to quit.
    devserver::Member left = badminton.members.at(devserver::demo::me);
    left.quit = true;
    world().changeMember(badminton, devserver::demo::me, left);
    const QString badmintonId = QString::number(badminton.id);
    // The sheet offers groups by their stored rows, so it may not be opened before this row is
    // marked as quit.
    WAIT_FOR(stored(badmintonId, [](const auto& row) { return row.quit; }));

    open();
    ASSERT_TRUE(sees("ID：666888"));
    EXPECT_TRUE(isShown("等级:6"));
    ASSERT_TRUE(sees("666888"));
    click("群组靓号");
    ASSERT_TRUE(sees("168168"));
    EXPECT_EQ(server.lastRequest("/goodsOrder/owned/beautiful").query["beType"].text(), "1");
    // The personal number has gone with its kind: changing the tab replaces the list and does not
    // add to it.
    EXPECT_FALSE(isShown("666888"));
    // The hikers' number is in use: plain text and no button.
    EXPECT_EQ(inRowOf("888666", "已使用").area.isEmpty(), false);

    clickAt(inRowOf("168168", "使用").area.center());
    ASSERT_TRUE(sees("选择要使用靓号的群聊"));
    ASSERT_TRUE(sees("相亲相爱一家人"));
    EXPECT_TRUE(isShown("周末爬山小分队"));
    // "群主" follows the name on its line, apart from the number below.
    const Spot owner = inRowOf("相亲相爱一家人", "群主"), name = find("相亲相爱一家人");
    // Up to 3 of difference in height still counts as the same line, which leaves room for text of
    // another size.
    EXPECT_LE(std::abs(owner.area.center().y() - name.area.center().y()), 3);
    EXPECT_GT(owner.area.left(), name.area.right());
    EXPECT_TRUE(isShown("群靓号: 888666"));
    for (const char* other : {"羽毛球俱乐部", "产品设计组", "老同学聚会", "一起读书吧"})
        EXPECT_FALSE(isShown(other)) << other;

    clickAt(inRowOf("相亲相爱一家人", "更换").area.center());
    ASSERT_TRUE(sees("确定将群【相亲相爱一家人】的靓号更换为 168168 吗？"));
    click("确定");
    ASSERT_TRUE(sees("群靓号更换成功"));
    // The group is compared by the id that was sent, and then by the number the server stored for
    // it, so neither a wrong target nor a lost change passes.
    const devserver::Request sent = server.lastRequest("/goodsOrder/use/group");
    const devserver::Group& family = groupNamed("相亲相爱一家人");
    EXPECT_EQ(sent.query["groupId"].integer(), family.id);
    EXPECT_EQ(family.fields["beautifulMark"].toString(), "168168");
    EXPECT_FALSE(isShown("选择要使用靓号的群聊"));
    // The card turns to "已使用" after the change, without the page being opened again.
    WAIT_FOR(inRowOf("168168", "已使用").widget != nullptr);
    // The group's own row learns its new number, as any change of the group.
    WAIT_FOR(stored(QString::number(family.id), [](const auto& row) { return row.beautifulMark == u"168168"; }));

    // Only a group of one's own takes a number.
    server.clearRequests();
    clickAt(inRowOf("99988", "使用").area.center());
    ASSERT_TRUE(sees("周末爬山小分队"));
    // The server's text carries the prefix "Exception: ", which must be gone from the toast, while
    // the page puts its own "更换群靓号失败: " in front.
    server.faults().fail("/goodsOrder/use/group", "Exception: 只能为自己创建的群更换靓号", 500, 1);
    clickAt(inRowOf("周末爬山小分队", "更换").area.center());
    click("确定");
    ASSERT_TRUE(sees("更换群靓号失败: 只能为自己创建的群更换靓号"));
}

TEST_F(OwnedNumbersJourney, TheDialogNamesTheNumberAsTheCardDoes)
{
    // The number is found only inside "beautiful", a place read for group numbers. Card and dialog
    // must both arrive at 321321, or the user would confirm a number other than the one pressed.
    server.faults().answer(
        "/goodsOrder/owned/beautiful",
        QJsonArray{QJsonObject{{"beautiful", QJsonObject{{"beautifulMark", "321321"}, {"id", 41}}}}});
    launchSignedIn(narrowWindow);
    // The sheet reads the groups that the synchronisation has stored.
    WAIT_FOR(stored(QString::number(groupNamed("相亲相爱一家人").id), [](const auto&) { return true; }));
    open();
    click("群组靓号");
    ASSERT_TRUE(sees("321321"));
    click("使用");
    ASSERT_TRUE(sees("相亲相爱一家人"));
    clickAt(inRowOf("相亲相爱一家人", "更换").area.center());
    ASSERT_TRUE(sees("确定将群【相亲相爱一家人】的靓号更换为 321321 吗？"));
    // Cancelling closes the question alone: the sheet under it stays for another choice, and has
    // its own button to close.
    click("取消");
    EXPECT_TRUE(isShown("选择要使用靓号的群聊"));
    click("关闭");
    ASSERT_TRUE(seesNo("选择要使用靓号的群聊"));
    EXPECT_EQ(server.requestCount("/goodsOrder/use/group"), 0);
}

TEST_F(OwnedNumbersJourney, OnlyTheAnswerForTheSelectedKindIsShown)
{
    launchSignedIn(narrowWindow);
    // Holds back the answer for the kind selected at first, so that the answer for the kind
    // selected later arrives before it.
    server.faults().stall("/goodsOrder/owned/beautiful", 1);
    open();
    // The tab may change only after the first request is held; otherwise the stall could catch the
    // request for the meeting numbers.
    WAIT_FOR(server.faults().stalledCount() == 1);
    click("会议靓号");
    ASSERT_TRUE(sees("10086100"));
    server.faults().release();
    WAIT_FOR(server.requestCount("/goodsOrder/owned/beautiful") == 2);
    // That something does not appear cannot be waited for, so the late answer gets time to arrive
    // before the check.
    settle();
    EXPECT_FALSE(isShown("666888"));
    EXPECT_TRUE(isShown("10086100"));

    // The meeting and personal numbers only confirm: nothing is sent.
    server.clearRequests();
    clickAt(inRowOf("10086100", "使用").area.center());
    ASSERT_TRUE(sees("我创建的会议"));
    ASSERT_TRUE(sees("会议ID: 888999"));
    // The picture in the list of meetings is fetched from the server as well, so requests do go
    // out here; the check further down therefore looks at the method and not at the count.
    WAIT_FOR(server.requestCount("/samples/meeting.png") > 0);
    clickAt(inRowOf("产品规划评审会", "更换").area.center());
    ASSERT_TRUE(sees("是否确定将当前ID号更换成最新靓号?"));
    click("确定");
    ASSERT_TRUE(sees("已更换会议靓号"));
    click("个人靓号");
    ASSERT_TRUE(sees("258258"));
    clickAt(inRowOf("258258", "使用").area.center());
    click("确定");
    ASSERT_TRUE(sees("更换成功"));
    for (const devserver::Request& request : server.requests())
        EXPECT_NE(request.method, "POST") << request.path.toStdString();

    // A kind without numbers shows its empty state.
    server.faults().answer("/goodsOrder/owned/beautiful", QJsonArray());
    click("群组靓号");
    ASSERT_TRUE(sees("暂无群靓号"));
}

TEST_F(OwnedNumbersJourney, OnTheDesktopTheBarStaysOnThePictureBehindIt)
{
    launchSignedIn();
    routerProvider().push("/my_premium_numbers");
    ASSERT_TRUE(sees("ID：666888"));
    // The light arrow is drawn over the picture, which is as wide as the body.
    const QPoint back = find("返回").area.center();
    // The arrow must lie within half the body's width of the window's middle. In a window wider
    // than the body, a bar spanning the whole window would put it further out.
    EXPECT_LT(std::abs(back.x() - mainWindow()->width() / 2), ResponsiveUtil::desktopBodyWidth / 2);
}

} // namespace
} // namespace ondrel::test
