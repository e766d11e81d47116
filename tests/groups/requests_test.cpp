#include "core/database/app_database.h"
#include "core/database/cache_store.h"
#include "services/account/account_providers.h"
#include "services/api/group_api_service.h"
#include "services/contacts/contact_badge_provider.h"
#include "shared/providers/shell_providers.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

using devserver::Group;
using devserver::UserId;

class GroupRequests : public WorldTest {
protected:
    /// A group that `me` owns, with `peer` in it.
    Group& ownGroup() { return world.createGroup("晨跑打卡群", me, {peer}); }

    qint64 ask(const Group& group, UserId applicant, const QString& remark, int status = 1)
    {
        const qint64 id = server.nextId();
        world.groupRequests[id] = {{"id", id},         {"groupId", group.id}, {"sendId", applicant},
                                   {"remark", remark}, {"status", status},    {"createTime", id}};
        return id;
    }

    static void openApplications()
    {
        if (ResponsiveUtil::isDesktop()) {
            currentTabProvider().set(1);
            selectedContactRouteProvider().set("group_applications");
        } else {
            routerProvider().push(Path("/group_applications"));
        }
    }

    /// Scrolls the received requests to their end.
    static void scrollDown() { wheel(find("收到的申请").area.center(), -60); }

    static QString keptRequests()
    {
        return await(db().read(store::getGeneralCache, currentUserId(), QString(CacheKey::groupApplications)))
            .value_or(QString());
    }

    /// The status that the kept list holds for a request; 0 when it holds none.
    static qint64 keptStatus(qint64 id)
    {
        for (const Json& record : Json::parse(keptRequests()).items())
            if (record["id"].integer() == id)
                return record["status"].integer();
        return 0;
    }
};

TEST_F(GroupRequests, HundredsOfRequestsPageByTwentyAndAFailedPageIsAskedAgain)
{
    Group& group = ownGroup();
    for (int index = 0; index < 130; ++index)
        ask(group, me + 2 + index % 8, QString("申请%1").arg(index));
    launchSynced(narrowWindow);
    openApplications();
    ASSERT_TRUE(sees("收到申请(130)"));
    ASSERT_TRUE(sees("申请129"));
    EXPECT_EQ(server.lastRequest("/group/request/page").query["pageSize"].text(), "20");

    // The third page fails once: the next load-more asks for it again instead of skipping it.
    scrollDown();
    WAIT_FOR(server.lastRequest("/group/request/page").query["pageNo"].text() == "2");
    ASSERT_TRUE(sees("申请110"));
    server.faults().fail("/group/request/page", "网络不稳定", 500, 1);
    // One turn of the wheel may stop short of the end on a slow machine.
    const int asked = server.requestCount("/group/request/page");
    WAIT_FOR((scrollDown(), server.requestCount("/group/request/page") > asked));
    ASSERT_TRUE(sees("网络不稳定"));
    WAIT_FOR(server.lastRequest("/group/request/page").query["pageNo"].text() == "3");
    // A slow machine may already have asked again by itself; either way it is the third page that comes.
    scrollDown();
    ASSERT_TRUE(sees("申请90"));
    EXPECT_EQ(server.lastRequest("/group/request/page").query["pageNo"].text(), "3");

    // A request pushed meanwhile is counted on the badge, and the list keeps its place: it goes on to the fourth page
    // without starting over (a third page asked again may still be on its way).
    const int beforePush = server.requestCount("/group/request/page");
    const auto pagesSincePush = [&] {
        QStringList pages;
        for (const devserver::Request& request : server.requests("/group/request/page").mid(beforePush))
            pages << request.query["pageNo"].text();
        return pages;
    };
    const qint64 pushed = ask(group, me + 3, "刚刚申请的");
    world.raise(me, MessageType::GroupRequest, {{"sendId", me + 3}, {"groupId", group.id}, {"id", pushed}});
    WAIT_FOR(contactBadgeProvider()->groupApplicationsCount == 1);
    WAIT_FOR((scrollDown(), pagesSincePush().contains("4")));
    EXPECT_FALSE(pagesSincePush().contains("1")) << pagesSincePush().join(',').toStdString();

    // Pulling down over a list that has rows starts over from the first page.
    wheel(find("收到的申请").area.center(), 80);
    ASSERT_TRUE(sees("申请129"));
    const int before = server.requestCount("/group/request/page");
    WAIT_FOR((drag(find("申请129").area.center(), {0, 220}), server.requestCount("/group/request/page") > before));
    WAIT_FOR(server.lastRequest("/group/request/page").query["pageNo"].text() == "1");
}

TEST_F(GroupRequests, ADecisionMarksTheRowKeepsTheListAndLetsTheApplicantIn)
{
    Group& group = ownGroup();
    const qint64 older = ask(group, me + 3, "我是老周");
    const qint64 newer = ask(group, me + 4, "");
    ask(group, me + 5, "早就进来了", 2);
    launchSynced();
    contactBadgeProvider().incrementGroupApplications();
    openApplications();
    ASSERT_TRUE(sees("收到申请(3)"));
    ASSERT_TRUE(sees("申请加入群聊")) << "a request without a message";
    ASSERT_TRUE(sees("已同意"));
    WAIT_FOR(contactBadgeProvider()->groupApplicationsCount == 0);

    // A failure leaves the row open; two quick clicks send one request.
    server.faults().fail("/group/request/approve", "申请已过期", 500, 1);
    click("同意");
    ASSERT_TRUE(sees("操作失败: 申请已过期"));
    EXPECT_EQ(world.groupRequests[newer].value("status").toInt(), 1);
    const QPoint approve = find("同意").area.center();
    clickAt(approve);
    clickAt(approve);
    ASSERT_TRUE(sees("已同意申请"));
    WAIT_FOR(findAll("已同意").size() == 2);
    EXPECT_EQ(server.requestCount("/group/request/approve"), 2);
    EXPECT_EQ(server.lastRequest("/group/request/approve").query["id"].integer(), newer);
    EXPECT_TRUE(world.group(group.id).has(me + 4));
    WAIT_FOR(keptStatus(newer) == 2);

    // A decision still rewrites the kept list when its page has closed before the answer.
    server.faults().stall("/group/request/reject");
    click("拒绝");
    WAIT_FOR(server.faults().stalledCount("/group/request/reject") == 1);
    selectedContactRouteProvider().set(std::nullopt);
    ASSERT_TRUE(seesNo("收到申请(3)"));
    server.faults().release("/group/request/reject");
    ASSERT_TRUE(sees("已拒绝申请"));
    EXPECT_EQ(world.groupRequests[older].value("status").toInt(), 3);
    WAIT_FOR(keptStatus(older) == 3);
    EXPECT_EQ(keptStatus(newer), 2);
}

TEST_F(GroupRequests, TheKeptListShowsFirstAndASentRequestIsRecalled)
{
    Group& theirs = world.createGroup("读书会", peer, {me + 2});
    const qint64 mine = ask(theirs, me, "想一起读书");
    launchSynced(narrowWindow);
    await(db().write(store::saveGeneralCache, currentUserId(), QString(CacheKey::groupApplications),
                     QString(R"([{"id": 1, "status": 1, "sendNickName": "旧申请人"}])")));

    server.faults().stall("/group/request/page");
    openApplications();
    ASSERT_TRUE(sees("申请人: 旧申请人"));
    ASSERT_TRUE(sees("群聊")) << "a request without the group's name";
    EXPECT_LT(find("群聊").area.bottom(), find("申请人: 旧申请人").area.top());
    EXPECT_LT(find("申请人: 旧申请人").area.bottom(), find("申请加入群聊").area.top())
        << "the applicant and the message stand on lines of their own";
    ASSERT_TRUE(sees("收到申请(0)"));
    server.faults().clear();
    routerProvider().pop();

    openApplications();
    ASSERT_TRUE(sees("您还未收到群申请"));
    EXPECT_TRUE(keptRequests().contains("旧申请人")) << "an empty answer keeps the kept list";
    click("发出申请(1)");
    ASSERT_TRUE(sees("想一起读书"));
    click("撤回");
    ASSERT_TRUE(sees("已撤回申请"));
    ASSERT_TRUE(sees("已撤回"));
    EXPECT_EQ(world.groupRequests[mine].value("status").toInt(), 4);
}

TEST_F(GroupRequests, InvitationsAreAcceptedReviewedAndRecalledAndAnsweredOnce)
{
    Group& theirs = world.createGroup("摄影同好", peer, {me + 2});
    world.invite(theirs, peer, me);
    Group& mine = ownGroup();
    QJsonObject& waiting = world.invite(mine, peer, me + 3);
    waiting["needAdminApprove"] = true;
    waiting["inviteeStatus"] = 2;
    world.invite(mine, me, me + 4);
    launchSynced();
    openApplications();
    ASSERT_TRUE(sees("群邀请(2)"));
    click("群邀请(2)");
    ASSERT_TRUE(sees("邀请人: " + server.accounts().at(peer).nickName()));
    click("同意");
    ASSERT_TRUE(sees("已入群成功"));
    WAIT_FOR(session(devserver::World::chatOf(theirs)).sessionId == devserver::World::chatOf(theirs));
    EXPECT_TRUE(world.group(theirs.id).has(me));

    click("待审核(1)");
    ASSERT_TRUE(sees(mine.fields["name"].toString()));
    click("同意");
    ASSERT_TRUE(sees("审核已通过"));
    EXPECT_TRUE(world.group(mine.id).has(me + 3));

    click("我发起");
    ASSERT_TRUE(sees("被邀请: " + server.accounts().at(me + 4).nickName()));
    click("撤回");
    ASSERT_TRUE(sees("已撤回成功"));
    ASSERT_TRUE(sees("已撤回"));

    // Pulling down brings a new invitation in; the recalled one stays under "我发起", the answered one leaves "我收到".
    const Group& club = world.createGroup("夜跑同行", peer, {});
    QJsonObject& reviewed = world.invite(club, peer, me);
    reviewed["needAdminApprove"] = true;
    const int lists = server.requestCount("/group/invite/request/list");
    WAIT_FOR((drag(find("已撤回").area.center(), {0, 220}), server.requestCount("/group/invite/request/list") > lists));
    ASSERT_TRUE(sees("群邀请(1)"));
    EXPECT_TRUE(isShown("已撤回"));
    click("我收到");
    ASSERT_TRUE(sees("夜跑同行"));
    EXPECT_FALSE(isShown("摄影同好"));

    // Accepted, it waits for a leader, and the invitee cannot answer it again.
    click("同意");
    ASSERT_TRUE(sees("已同意，待管理员审核"));
    ASSERT_TRUE(sees("已同意"));
    const QString id = QString::number(reviewed["id"].toInteger());
    EXPECT_THROW(await(GroupApiService::approveGroupInviteAsInvitee(id)), std::exception);
    EXPECT_EQ(reviewed["inviteeStatus"].toInt(), 2);
    EXPECT_EQ(reviewed["status"].toInt(), 1);
    EXPECT_FALSE(world.group(club.id).has(me));
}

} // namespace
} // namespace ondrel::test
