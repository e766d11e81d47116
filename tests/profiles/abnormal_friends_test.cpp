#include "core/common/clock.h"
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "features/profile/pages/offline_sections.h"
#include "features/settings/pages/banned_groups_page.h"
#include "features/settings/pages/clear_friends_rules.h"
#include "services/account/account_providers.h"
#include "shared/navigation/responsive_util.h"
#include "support/world_test.h"

#include <QJsonDocument>

namespace ondrel::test {
namespace {

using devserver::UserId;

constexpr qint64 dayMs = 24LL * 3600 * 1000;
constexpr int totalsPageSize = 10;

/// Shown by the paged banned groups, and not by the conversations beside them.
bool pagedShows(const QString& text)
{
    return std::ranges::any_of(findAll(text),
                               [](const Spot& spot) { return ancestorOf<PagedBannedGroupsPage>(spot.widget); });
}

AbnormalFriend person(const char* id)
{
    return abnormalFriendOf(QJsonObject{{"id", id}, {"nickName", QString("好友") + id}});
}

/// Friends of `me` made on the spot, each with what the test gives him.
class AbnormalJourney : public WorldTest {
protected:
    UserId addFriend(const QString& nickName, const QJsonObject& extra = {})
    {
        const UserId id = m_next++;
        QJsonObject profile{{"nickName", nickName}, {"online", false}};
        for (auto field = extra.begin(); field != extra.end(); ++field)
            profile[field.key()] = field.value();
        server.accounts().add({id, QString::number(15000000000 + id), "secret1", profile});
        world.befriend(me, id);
        return id;
    }

    /// Of the totals with a page size of 10, or of a section's rows with 20.
    QStringList categoriesAsked(int pageSize = 10) const
    {
        QStringList asked;
        for (const devserver::Request& request : server.requests("/friend/status/page"))
            if (request.query["pageSize"].integer() == pageSize)
                asked.append(request.query["category"].text());
        return asked;
    }

    static bool isStoredFriend(UserId id)
    {
        return await(db().read(store::getFriend, currentUserId(), QString::number(id))).has_value();
    }

    /// Groups of `me` banned by the service, with ids from 40001.
    void banGroups(int count)
    {
        for (int index = 0; index < count; ++index) {
            devserver::Group& group =
                world.createGroup(QString("封禁群%1").arg(index + 1, 2, 10, QChar('0')), peer, {me}, 40001 + index);
            group.fields["isBanned"] = true;
        }
    }

private:
    UserId m_next = 16001;
};

TEST(AbnormalRules, NamesKindsAndSections)
{
    // The first name that is not empty, in the order remark, shown name, nickname.
    const struct {
        QJsonObject record;
        const char* name;
    } names[] = {
        {{{"id", 123}}, "用户_123"},
        {{{"id", 7}, {"remarkNickName", ""}, {"showNickName", "小七"}, {"nickName", "七"}}, "小七"},
        {{{"id", 7}, {"remarkNickName", ""}, {"nickName", "七"}}, "七"},
        {{{"id", 7}, {"remarkNickName", "老七"}, {"nickName", "七"}}, "老七"},
    };
    for (const auto& each : names)
        EXPECT_EQ(abnormalFriendOf(each.record).name, each.name) << Json(each.record).encode().toStdString();
    const AbnormalFriend blocker = abnormalFriendOf(QJsonObject{{"id", 1}, {"userId", 9}}, true);
    EXPECT_EQ(blocker.id, "9");
    EXPECT_EQ(blocker.name, "用户_9");

    const struct {
        const char* type;
        const char* title;
        const char* category;
        bool readOnly;
    } kinds[] = {
        {"banned", "清理被封禁的好友", "BANNED", false},
        {"unregistered", "清理已注销账号的好友", "UNREGISTERED", false},
        {"deleted_me", "清理删除自己的好友", "DELETED_ME", false},
        {"blacklisted_me", "清理把自己加入黑名单的好友", "", true},
        {"other", "清理异常好友", "BANNED", false},
    };
    for (const auto& each : kinds) {
        const AbnormalKind kind = abnormalKindOf(each.type);
        EXPECT_EQ(kind.title, each.title) << each.type;
        EXPECT_EQ(kind.category, each.category) << each.type;
        EXPECT_EQ(kind.readOnly, each.readOnly) << each.type;
    }

    OfflineSections sections;
    ASSERT_EQ(sections.all().size(), 3);
    // "选择" on a closed section opens it and asks for its rows, which arrive ticked.
    EXPECT_TRUE(sections.toggleSelectSection(0));
    EXPECT_TRUE(sections.all()[0].expanded && sections.all()[0].isAllSelected());
    sections.arrived(0, {{person("1"), person("2")}, 35});
    EXPECT_EQ(sections.all()[0].total, 35);
    EXPECT_EQ(sections.tickedIds(), QStringList({"1", "2"}));
    sections.toggleRow(0, "2");
    EXPECT_FALSE(sections.all()[0].isAllSelected());
    sections.toggleRow(0, "2");
    EXPECT_TRUE(sections.all()[0].isAllSelected());
    // An answer without a total keeps the number, and fresh rows come unticked.
    sections.arrived(0, {{person("1"), person("2")}, std::nullopt});
    EXPECT_EQ(sections.all()[0].total, 35);
    EXPECT_FALSE(sections.all()[0].isAllSelected());

    // A section closed with ticked rows still counts; after the delete it forgets them, so that it is asked anew.
    EXPECT_TRUE(sections.toggleExpand(1));
    sections.arrived(1, {{person("3")}, 1});
    sections.toggleRow(1, "3");
    EXPECT_FALSE(sections.toggleExpand(1));
    EXPECT_EQ(sections.tickedIds(), QStringList({"3"}));
    sections.all()[0].loading = true;
    EXPECT_EQ(sections.deleted(), QList<int>({0}));
    EXPECT_FALSE(sections.all()[0].loading) << "its fetch was ended, so that it is asked anew";
    EXPECT_TRUE(sections.tickedIds().isEmpty());
    EXPECT_TRUE(sections.all()[1].friends.isEmpty());
    EXPECT_TRUE(sections.toggleExpand(1)) << "opening it fetches again";
}

TEST_F(AbnormalJourney, OfflineFriendsLoadBySectionAndLeaveTogether)
{
    const UserId wen = addFriend("温若", {{"lastOfflineTime", nowMs() - 40 * dayMs}});
    const UserId ruan = addFriend("阮星", {{"lastOfflineTime", nowMs() - 50 * dayMs}});
    const UserId qiao = addFriend("乔木", {{"lastOfflineTime", nowMs() - 100 * dayMs}});
    addFriend("方远", {{"lastOfflineTime", nowMs() - 200 * dayMs}});
    launchSynced(narrowWindow);
    routerProvider().push("/manage_offline_friends");
    ASSERT_TRUE(sees("一个月不在线 (2)") && sees("三个月不在线 (1)") && sees("半年不在线 (1)"));
    EXPECT_EQ(categoriesAsked(), QStringList({"OFFLINE_1M", "OFFLINE_3M", "OFFLINE_6M"}));

    click("一键清理");
    ASSERT_TRUE(sees("请先选择要清理的不在线好友"));

    // The three months' section is opened, its friend seen, and closed again.
    click("三个月不在线 (1)");
    ASSERT_TRUE(sees("乔木"));
    click("三个月不在线 (1)");
    ASSERT_TRUE(seesNo("乔木"));

    // "选择" on the first, closed section opens it with its friends ticked.
    click("选择");
    ASSERT_TRUE(sees("温若") && sees("阮星") && sees("取消"));
    EXPECT_EQ(server.lastRequest("/friend/status/page").query["pageSize"].integer(), 20);
    // The totals after the delete: the three months' answer is none, and its number stays.
    server.faults().alter("/friend/status/page", [](const devserver::Request& request, devserver::Response answer) {
        const bool threeMonthsTotal =
            request.query["category"].text() == u"OFFLINE_3M" && request.query["pageSize"].integer() == totalsPageSize;
        return threeMonthsTotal ? devserver::Response::ok(QJsonValue::Null) : answer;
    });
    click("一键清理");
    ASSERT_TRUE(sees("确定要删除选中的 2 名不在线好友吗？"));
    click("一键清理");
    ASSERT_TRUE(sees("已成功清理 2 名不在线好友"));
    WAIT_FOR(categoriesAsked().size() == 6);
    server.faults().clear("/friend/status/page");
    ASSERT_TRUE(sees("三个月不在线 (1)") && sees("半年不在线 (1)"));
    EXPECT_EQ(server.requestCount("/friend/batch/delete"), 1);
    EXPECT_EQ(server.lastRequest("/friend/batch/delete").body["friendIds"],
              Json(QJsonArray{QString::number(wen), QString::number(ruan)}));
    WAIT_FOR(!isStoredFriend(wen) && !isStoredFriend(ruan));
    ASSERT_TRUE(sees("一个月不在线 (0)") && sees("暂无此类不在线好友"));

    // The section that was closed meanwhile is asked again when it opens.
    EXPECT_EQ(categoriesAsked(20), QStringList({"OFFLINE_3M", "OFFLINE_1M", "OFFLINE_1M"}));
    click("三个月不在线 (1)");
    ASSERT_TRUE(sees("乔木"));
    EXPECT_EQ(categoriesAsked(20).count("OFFLINE_3M"), 2);
    EXPECT_TRUE(isStoredFriend(qiao));
}

TEST_F(AbnormalJourney, AnswersAskedBeforeADeleteCountForNothing)
{
    const UserId wen = addFriend("温若", {{"lastOfflineTime", nowMs() - 40 * dayMs}});
    addFriend("阮星", {{"lastOfflineTime", nowMs() - 50 * dayMs}});
    launchSynced(narrowWindow);
    routerProvider().push("/manage_offline_friends");
    click("一个月不在线 (2)");
    ASSERT_TRUE(sees("温若") && sees("阮星"));
    // The faults are for what the delete asks: the page's own totals, asked one after another, have all been taken.
    WAIT_FOR(categoriesAsked().size() == 3);

    // The first delete's totals and refetch are held, and answer at last as if 温若 were still there.
    const QString path = "/friend/status/page";
    const QJsonObject stale{{"total", 1}, {"records", QJsonArray{QJsonObject{{"id", wen}, {"nickName", "温若"}}}}};
    server.faults().answer(path, stale, 2);
    server.faults().stall(path, 4);
    click("阮星");
    click("一键清理");
    ASSERT_TRUE(sees("确定要删除选中的 1 名不在线好友吗？"));
    click("一键清理");
    WAIT_FOR(server.faults().stalledCount(path) == 2);

    // 温若 leaves while those are under way; the open section asks again all the same.
    click("温若");
    click("一键清理");
    ASSERT_TRUE(sees("确定要删除选中的 1 名不在线好友吗？"));
    click("一键清理");
    WAIT_FOR(!isStoredFriend(wen));
    WAIT_FOR(server.faults().stalledCount(path) == 4);
    server.faults().release(path);
    ASSERT_TRUE(sees("一个月不在线 (0)") && sees("暂无此类不在线好友"));
    ASSERT_TRUE(seesNo("温若"));
}

TEST_F(AbnormalJourney, BannedFriendsAreClearedTwentyAtATime)
{
    QList<UserId> banned;
    for (int index = 1; index <= 25; ++index)
        banned.append(addFriend(QString("封号用户%1").arg(index, 2, 10, QChar('0')), {{"isBanned", true}}));
    // The last one has an empty remark: his nickname shows.
    world.home(me).friends[banned.last()].fields["remarkNickName"] = "";
    launchSynced(narrowWindow);
    routerProvider().push("/clear_friends?type=banned");
    ASSERT_TRUE(sees("清理被封禁的好友") && sees("封号用户01"));
    EXPECT_EQ(server.lastRequest("/friend/status/page").query["category"].text(), "BANNED");
    EXPECT_EQ(server.lastRequest("/friend/status/page").query["pageSize"].integer(), 20);

    click("一键清理");
    ASSERT_TRUE(sees("请先选择好友"));
    click("全选");
    ASSERT_TRUE(sees("取消全选"));
    click("一键清理");
    ASSERT_TRUE(sees("确定要删除选中的 20 名异常好友吗？"));
    // The reload is held: the cleaned rows go at once, and a second tap has nothing to send.
    server.faults().stall("/friend/status/page", 1);
    click("确定删除");
    ASSERT_TRUE(sees("已清理 20 名好友"));
    EXPECT_EQ(server.lastRequest("/friend/batch/delete").body["friendIds"].items().size(), 20);
    WAIT_FOR(server.faults().stalledCount("/friend/status/page") == 1);
    ASSERT_TRUE(seesNo("封号用户01") && sees("全选"));
    click("一键清理");
    ASSERT_TRUE(sees("请先选择好友"));
    server.faults().release("/friend/status/page");
    EXPECT_EQ(server.requestCount("/friend/batch/delete"), 1);
    // The reload shows the other five, none ticked, and the bar says so.
    ASSERT_TRUE(sees("封号用户25") && sees("封号用户21") && seesNo("封号用户20"));
    ASSERT_TRUE(sees("全选") && seesNo("取消全选"));
    WAIT_FOR(!isStoredFriend(banned.first()));
    EXPECT_TRUE(isStoredFriend(banned.last()));
}

TEST_F(AbnormalJourney, FriendsWhoDeletedOrBlockedMeHaveTheirOwnLists)
{
    const UserId ye = addFriend("叶知秋");
    world.home(ye).friends[me].ended = true;
    addFriend("蓝调", {{"isBanned", true}});
    const UserId cui = addFriend("崔小满");
    world.home(cui).blacklist[me] = {{}, false, world.stamp()};
    launchSynced(narrowWindow);

    // Without a type the page is the one of those who deleted `me`, and asks for them alone.
    routerProvider().push("/clear_friends");
    ASSERT_TRUE(sees("清理删除自己的好友") && sees("叶知秋"));
    EXPECT_EQ(server.lastRequest("/friend/status/page").query["category"].text(), "DELETED_ME");
    ASSERT_TRUE(seesNo("蓝调"));

    routerProvider().push("/clear_friends?type=blacklisted_me");
    ASSERT_TRUE(sees("清理把自己加入黑名单的好友") && sees("崔小满") && sees("查看"));
    EXPECT_FALSE(isShown("全选"));
    EXPECT_FALSE(isShown("一键清理"));
    click("查看");
    WAIT_FOR(location().startsWith("/user_profile"));
    EXPECT_EQ(routerProvider().location().query()["id"].text(), QString::number(cui));
}

TEST_F(AbnormalJourney, TheDesktopPagesThroughBannedGroupsAndQuitsByText)
{
    banGroups(45);
    launchSynced(wideWindow);
    // The first page holds a record that is no object and one without an id: they are left out, and its 18 rows
    // do not end the paging, which goes by the total.
    server.faults().alter(
        "/group/banned/page",
        [](const devserver::Request&, devserver::Response answer) {
            QJsonObject envelope = QJsonDocument::fromJson(answer.body).object();
            QJsonObject page = envelope["data"].toObject();
            QJsonArray records = page["records"].toArray();
            records[0] = 7;
            records[1] = QJsonObject{{"groupName", "无号群"}};
            page["records"] = records;
            envelope["data"] = page;
            answer.body = QJsonDocument(envelope).toJson();
            return answer;
        },
        1);
    const auto pagesAsked = [this] {
        QList<qint64> pages;
        for (const devserver::Request& request : server.requests("/group/banned/page"))
            if (request.query["pageSize"].integer() == 20)
                pages.append(request.query["pageNo"].integer());
        return pages;
    };
    // A desktop pane pages through them.
    const auto pane = ResponsiveUtil::push(mainWindow(), "/clear_banned_groups");
    WAIT_FOR(pagedShows("封禁群03"));
    EXPECT_FALSE(pagedShows("未知群聊") || pagedShows("无号群") || pagedShows("封禁群01"));
    // The two records left out keep the rows under the total, so a fourth page is asked: its lack of records ends it.
    WAIT_FOR((wheel(find("被封禁的群聊列表").area.center(), -30), pagesAsked().size() == 4 && isShown("封禁群45")));
    EXPECT_EQ(pagesAsked(), QList<qint64>({1, 2, 3, 4}));
    EXPECT_EQ(server.lastRequest("/group/banned/page").query["pageSize"].integer(), 20);

    click("退出选中");
    ASSERT_TRUE(sees("请先选择要退出的群聊"));
    click("封禁群45");
    click("封禁群44");
    // The list begins again at page 1, without the groups that were quit; until it answers nothing is left to send.
    server.faults().stall("/group/banned/page", 1);
    click("退出选中");
    ASSERT_TRUE(sees("成功退出 2 个群聊"));
    EXPECT_EQ(server.lastRequest("/group/quit/batch").body["groupIds"], Json(QJsonArray{"40044", "40045"}));
    WAIT_FOR(server.faults().stalledCount("/group/banned/page") == 1);
    ASSERT_TRUE(seesNo("封禁群45") && seesNo("封禁群44"));
    click("退出选中");
    ASSERT_TRUE(sees("请先选择要退出的群聊"));
    EXPECT_EQ(server.requestCount("/group/quit/batch"), 1);
    server.faults().release("/group/banned/page");
    WAIT_FOR(pagesAsked().size() >= 5);
    EXPECT_EQ(pagesAsked()[4], 1);
    ASSERT_TRUE(seesNo("封禁群45"));
    WAIT_FOR((wheel(find("被封禁的群聊列表").area.center(), 30), isShown("封禁群01")));

    // The router lists them all, even in a wide window.
    press(Qt::Key_Escape);
    await(pane);
    routerProvider().push("/clear_banned_groups");
    ASSERT_TRUE(sees("清理被封禁的群聊") && sees("已封禁"));
}

TEST_F(AbnormalJourney, ANarrowWindowListsAllBannedGroupsWithTheirReasons)
{
    banGroups(2);
    world.group(40001).fields["banReason"] = "发布违规交易信息";
    launchSynced(narrowWindow);
    routerProvider().push("/clear_banned_groups");
    ASSERT_TRUE(sees("清理被封禁的群聊") && sees("封禁群01") && sees("已封禁"));
    ASSERT_TRUE(sees("封禁原因: 发布违规交易信息") && sees("封禁原因: 违反相关规定"));
    EXPECT_EQ(server.lastRequest("/group/banned/page").query["pageSize"].integer(), 100);

    click("封禁群01");
    click("一键清理选中封禁群聊");
    ASSERT_TRUE(sees("确定要批量退出选中的 1 个封禁群聊吗？"));
    click("确定退出");
    ASSERT_TRUE(sees("已成功清理 1 个被封禁群聊"));
    EXPECT_EQ(server.lastRequest("/group/quit/batch").body["groupIds"], Json(QJsonArray{40001}));
    ASSERT_TRUE(seesNo("封禁群01") && sees("封禁群02"));
    EXPECT_TRUE(world.group(40001).members.at(me).quit);
}

} // namespace
} // namespace ondrel::test
