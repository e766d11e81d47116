/*
 * Calls the API services against a local server and compares the request each call leaves there
 * with an expected line and JSON body. The fixture gives any path a canned answer, so the first
 * tests are about what goes out: how ids are converted and escaped, which optional values are
 * dropped, and whether a value travels in the query, the body or both. The last two tests turn
 * this round, setting replies or failures first and then checking results, exceptions, toasts and
 * log lines.
 */
#include "network/network_fixture.h"
#include "services/api/contacts_api_service.h"
#include "services/api/group_api_service.h"
#include "services/api/message_api_service.h"
#include "services/api/money_api_service.h"
#include "services/api/quick_phrases_api_service.h"
#include "support/wire.h"

namespace ondrel::test {
namespace {

class ApiServices : public NetworkTest {
protected:
    // An empty object answers any path until a test sets something else, so that calls under test
    // can finish without an endpoint of their own.
    ApiServices() { server.faults().answer(devserver::anyPath, QJsonObject()); }

    /// `line` is the method and the address that the call must send, `body` its JSON if it has one.
    template <class T>
    void expectWire(const Task<T>& call, const QString& line, const char* body = nullptr)
    {
        // Many calls share one test body, so the trace names the line that a failed comparison
        // inside expectSent belongs to.
        SCOPED_TRACE(line.toStdString());
        // The call must have finished before lastRequest is read, or the request of the call
        // before would be compared.
        await(call);
        expectSent(server.lastRequest(), line, body);
    }

    // Replaces the fixture's answer for any path and stays in force for the calls that follow in
    // the same test.
    void answerWith(const char* data) { server.faults().answer(devserver::anyPath, Json::parse(data).value()); }
};

TEST_F(ApiServices, MessagesAndQuickPhrasesOnTheWire)
{
    using namespace MessageApiService;
    // The receiver is the other id of the session: in "p2p_7_9" sender 9 writes to 7, and sender 7
    // to 9. The quoted id "temp_1" is no number, so it is left out of the body.
    expectWire(sendMessage("嗨", "9", "p2p_7_9", 1, 0, {.quoteMessageId = "temp_1"}), "POST /message/send",
               R"({"sessionId": "p2p_7_9", "sessionType": 1, "sendId": 9, "recvId": 7, "content": "嗨", "type": 0})");
    expectWire(sendMessage("嗨", "7", "p2p_7_9", 1, 0), "POST /message/send",
               R"({"sessionId": "p2p_7_9", "sessionType": 1, "sendId": 7, "recvId": 9, "content": "嗨", "type": 0})");
    // A group session sends groupId, cut from "group_7", instead of recvId. The quoted id "5" is
    // numeric and goes out as a number, while the mentioned ids stay a JSON text.
    expectWire(sendMessage("{}", "9", "group_7", 1, 1, {"5", "[3]", "c_1"}), "POST /message/send",
               R"({"sessionId": "group_7", "sessionType": 1, "sendId": 9, "groupId": 7, "content": "{}", "type": 1,
                   "quoteMessageId": 5, "atUserIds": "[3]", "clientMsgId": "c_1"})");
    // A least id of "0" counts as none and is dropped, and the limit falls back to 20.
    expectWire(fetchMessageHistory("s", {.minId = "0"}), "GET /message/history?sessionId=s&limit=20");
    // A sequence number takes over, even when it is 0: the limit 50 and the least id 8 given
    // beside it are not sent.
    expectWire(fetchMessageHistory("s", {0, 50, "8"}), "GET /message/history?sessionId=s&afterSeqNo=0");
    expectWire(fetchMessageHistoryWithSender(30, "s", "8"),
               "GET /message/history-with-sender?sessionId=s&limit=30&minId=8");
    // The id is escaped as a single path segment; a raw "/" would add a segment and a raw "?"
    // would start the query too early.
    expectWire(recallMessage("a/b?c", "s"), "DELETE /message/recall/a%2Fb%3Fc?sessionId=s");
    // A local id such as "temp_1" has no numeric form and is sent as 0 here, unlike in the merge
    // below, where "x" stays a text.
    expectWire(toggleCollect(true, "temp_1", "s"), "PUT /message/collect/toggle",
               R"({"messageId": 0, "sessionId": "s", "collected": true})");
    expectWire(fetchCollectPage(), "GET /message/collect/page?pageNo=1&pageSize=20");
    expectWire(forwardMerge({"1", "x"}, {{"chatId", 7}}, {2}), "POST /message/forward/merge",
               R"({"source": {"chatId": 7}, "messageIds": [1, "x"], "targets": [2]})");
    // An empty message id becomes 0, and the same three values go into both the query and the
    // body.
    expectWire(markSessionRead("", "s", "9"), "PUT /session/read?sessionId=s&messageId=0&userId=9",
               R"({"sessionId": "s", "messageId": 0, "userId": 9})");
    expectWire(setSessionTop(true, "s"), "PUT /session/top", R"({"sessionId": "s", "isTop": true})");
    expectWire(setSessionDnd(false, "s"), "PUT /session/dnd", R"({"sessionId": "s", "isDnd": false})");
    expectWire(batchSetDnd(QStringList{"1002"}, QStringList{"88"}), "PUT /session/dnd/batch",
               R"({"friendIds": ["1002"], "groupIds": ["88"], "isDnd": true})");
    // A missing list leaves its key out of the body; it is not sent as an empty array.
    expectWire(batchSetDnd(QStringList{"7"}, std::nullopt), "PUT /session/dnd/batch",
               R"({"friendIds": ["7"], "isDnd": true})");
    expectWire(QuickPhrasesApiService::getList(), "GET /userQuickPhrases/list");
    expectWire(QuickPhrasesApiService::add("好"), "POST /userQuickPhrases/add", R"({"content": "好"})");
    expectWire(QuickPhrasesApiService::remove(4), "DELETE /userQuickPhrases/delete?id=4");
}

TEST_F(ApiServices, ContactsOnTheWire)
{
    using namespace ContactsApiService;
    expectWire(fetchFriendChanges(1'700'000'000'123), "GET /friend/changes?sinceTime=1700000000123");
    // A numeric id is sent as a number, so "007" becomes 7; any other text is kept and escaped, as
    // the next call shows.
    expectWire(findFriend("007"), "GET /friend/find/7");
    expectWire(findFriend("../user#x"), "GET /friend/find/..%2Fuser%23x");
    expectWire(fetchFriendStatusPage("BANNED", 10), "GET /friend/status/page?category=BANNED&pageNo=1&pageSize=10");
    // The flag is sent twice, in the query and in the body.
    expectWire(deleteFriend("7", true), "DELETE /friend/delete/7?isSaveSession=true", R"({"isSaveSession": true})");
    expectWire(batchDeleteFriends({"7"}), "DELETE /friend/batch/delete", R"({"friendIds": ["7"], "isSendTip": false})");
    // No group is sent as an explicit null. A single friend is repeated in `friendId`; with two
    // friends that key is gone, and the non-numeric "x" becomes 0.
    expectWire(moveFriendsToGroup({"7"}, {}), "PUT /friend/group/move",
               R"({"groupId": null, "friendIds": [7], "friendId": 7})");
    expectWire(moveFriendsToGroup({"7", "x"}, 3), "PUT /friend/group/move", R"({"groupId": 3, "friendIds": [7, 0]})");
    expectWire(createFriendGroup("家"), "POST /friend/group/create", R"({"groupName": "家", "sortNo": 0})");
    expectWire(deleteFriendGroup(3), "DELETE /friend/group/3");
    // An empty remark is a value of its own and has to reach the server, so it must not be dropped
    // like other empty texts.
    expectWire(updateFriendRemark("7", ""), "PUT /friend/update/remark", R"({"friendId": 7, "remarkNickName": ""})");
    expectWire(setSpecialCare("7", true), "PUT /friend/special-care", R"({"friendId": 7, "specialCare": true})");
    expectWire(setNoLookHim("7", true), "PUT /friend/noLookHim", R"({"friendId": 7, "noLookHim": true})");
    expectWire(setNoAllowHimLook("7", true), "PUT /friend/noAllowHimLook",
               R"({"friendId": 7, "noAllowHimLook": true})");
    // This call shares its address with MessageApiService::batchSetDnd but differs in the body:
    // numeric ids go as numbers here and as texts there.
    expectWire(batchSetDnd({}, {"7", "x"}), "PUT /session/dnd/batch", R"({"groupIds": [7, "x"], "isDnd": true})");
    // Unescaped, the "&" and "=" in the id would add a second userId parameter to the query.
    expectWire(addBlacklist("7&userId=8"), "POST /blacklist/add?userId=7%26userId%3D8");
    expectWire(removeBlacklist("7"), "DELETE /blacklist/remove?userId=7");
    // The call below gets an array in place of the fixture's empty object; a call added after it
    // would get the array too.
    answerWith("[]");
    expectWire(fetchBlackedMeList(), "GET /blacklist/blackedMe");
}

TEST_F(ApiServices, GroupsAndMembersOnTheWire)
{
    using namespace GroupApiService;
    // Adding managers, removing managers and removing members share this body; "1" turns into a
    // number and "x" stays a text.
    const char* members = R"({"groupId": 7, "userIds": [1, "x"]})";
    expectWire(getGroupInfo("7/../8"), "GET /group/find/7%2F..%2F8");
    // Version 0 is sent as it is, not treated as missing.
    expectWire(fetchGroupMembers("7", 0), "GET /group/members/7?version=0");
    expectWire(fetchGroupChanges(5), "GET /group/changes?sinceVersion=5");
    expectWire(pageBannedGroups(), "GET /group/banned/page?pageNo=1&pageSize=100");
    expectWire(fetchBannedGroupsPage(2), "GET /group/banned/page?pageNo=2&pageSize=20");
    // The name goes out under two keys, and the empty third argument leaves no key behind.
    expectWire(createGroup("群", "a", "", {1, "2"}), "POST /group/create",
               R"({"name": "群", "groupName": "群", "memberIds": [1, "2"], "headImage": "a"})");
    // The new values are laid over the old group: the id 1 gives way to 7 and the old name to the
    // new one, while the untouched notice survives. The empty remark is sent, too.
    expectWire(updateGroup({{"id", 1}, {"name", "旧"}, {"notice", "n"}}, "7", {.name = "新", .remarkNickName = ""}),
               "PUT /group/modify", R"({"id": 7, "name": "新", "notice": "n", "remarkNickName": ""})");
    // Settings that were not given stay out of the body. The id "x" becomes 0 here, whereas
    // setNickModifySwitch below passes it on as text.
    expectWire(updateGroupSetting("x", {.isApply = false}), "PUT /group/updateGroupSetting",
               R"({"groupId": 0, "isApply": false})");
    expectWire(setAllMuted("7", true), "PUT /group/muted", R"({"id": 7, "isMuted": true})");
    expectWire(setNickModifySwitch("x", true), "PUT /group/nickModifySwitch",
               R"({"groupId": "x", "isForbidModifyNick": true})");
    expectWire(quitGroup("7"), "DELETE /group/quit/7");
    expectWire(deleteGroup("7"), "DELETE /group/delete/7");
    expectWire(batchQuitGroups({"7"}), "DELETE /group/quit/batch", R"({"groupIds": ["7"]})");
    // One letter apart from the call above and with the same address, but it sends the ids as
    // numbers instead of texts.
    expectWire(batchQuitGroup({"7"}), "DELETE /group/quit/batch", R"({"groupIds": [7]})");
    expectWire(setMembersMuted("7", true, {"1"}), "PUT /group/members/muted",
               R"({"groupId": 7, "userIds": [1], "isMuted": true})");
    expectWire(updateMemberRemarkNickName("7", "1", "名"), "PUT /group/members/remarkNickName",
               R"({"groupId": 7, "userId": 1, "remarkNickName": "名"})");
    expectWire(addManagers("7", {"1", "x"}), "POST /group/manager/add", members);
    expectWire(removeManagers("7", {"1", "x"}), "DELETE /group/manager/remove", members);
    expectWire(removeMembers("7", {"1", "x"}), "DELETE /group/members/remove", members);

    // Forgets the calls above, so that the count below is about deleteNotice alone.
    server.clearRequests();
    // Escaping does not change dots, so ".." would stay a step up in the path; the call has to
    // throw before anything is sent.
    EXPECT_THROW(await(deleteNotice("7", "..")), ApiException);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(ApiServices, RequestsNoticesAndPaidCallsOnTheWire)
{
    using namespace GroupApiService;
    expectWire(joinGroup("7"), "POST /group/join/7");
    expectWire(applyGroup("7", "我"), "POST /group/request/apply", R"({"groupId": 7, "remark": "我"})");
    expectWire(fetchGroupRequestsPage(2, "recv"), "GET /group/request/page?tab=recv&pageNo=2&pageSize=20");
    expectWire(approveGroupRequest("5"), "POST /group/request/approve?id=5");
    expectWire(rejectGroupRequest("5"), "POST /group/request/reject?id=5");
    expectWire(recallGroupRequest("5"), "POST /group/request/recall?id=5");
    expectWire(inviteMembers({"1"}, "7"), "POST /group/invite", R"({"groupId": 7, "friendIds": [1]})");
    expectWire(fetchAdminPendingInvitesPage(2), "GET /group/invite/request/admin/pending/page?pageNo=2&pageSize=20");
    expectWire(approveGroupInviteAsAdmin("5"), "POST /group/invite/request/admin/approve?id=5");
    expectWire(rejectGroupInviteAsAdmin("5"), "POST /group/invite/request/admin/reject?id=5");
    expectWire(approveGroupInviteAsInvitee("5"), "POST /group/invite/request/invitee/approve?id=5");
    expectWire(rejectGroupInviteAsInvitee("5"), "POST /group/invite/request/invitee/reject?id=5");
    expectWire(recallGroupInvite("5"), "POST /group/invite/request/recall?id=5");
    expectWire(getNoticeList("7"), "GET /group/notice/list/7");
    // Mind the order of the two flags: the third argument is isAtAll and the fourth isTop.
    expectWire(publishNotice("文", "7", true, false), "POST /group/notice/publish",
               R"({"groupId": 7, "content": "文", "isTop": false, "isAtAll": true})");
    expectWire(setTopNotice("7", true, "5"), "PUT /group/notice/top",
               R"({"groupId": 7, "noticeId": 5, "isTop": true})");
    expectWire(deleteNotice("7", "5"), "DELETE /group/notice/delete/7/5");
    expectWire(setTopMessage("7", "5"), "POST /group/setTopMessage/7?messageId=5");
    expectWire(upgradeLevel("7", 2), "POST /group/upgradeLevel?groupId=7&memberLevel=2");
    expectWire(GroupApiService::activeMembers(), "GET /vip/commodity/active");
    expectWire(GroupApiService::findAllCommodities(), "GET /vip/commodity/list");
    // An empty password leaves the parameter out altogether.
    expectWire(GroupApiService::purchase(3, ""), "POST /vip/commodity/purchase?commodityId=3");
    // The password is handled as text, since a number would lose its leading zero.
    expectWire(GroupApiService::purchase(3, "024680"), "POST /vip/commodity/purchase?commodityId=3&payPassword=024680");
    expectWire(GroupApiService::userOrders(), "GET /memberOrder/userOrders");
    expectWire(MoneyApiService::pageBills(2), "GET /wallet/bill/page?pageNo=2&pageSize=20");
}

TEST_F(ApiServices, RepliesAreReadInEachOfTheirShapes)
{
    // The list may be the reply itself, or sit under "data", or under "records". In the third
    // reply "data" is 5 and no list, so the search goes on, and "records" wins over "rows".
    for (const char* reply : {"[1]", R"({"data": [1]})", R"({"data": 5, "records": [1], "rows": [2]})"}) {
        answerWith(reply);
        EXPECT_EQ(await(MessageApiService::fetchMessageHistory("s", {})), Json::parse("[1]")) << reply;
    }
    answerWith(R"({"data": {"memberCount": "12"}})");
    // The count arrives as the text "12" and is read as a number.
    EXPECT_EQ(await(GroupApiService::getGroupInfo("007"))["memberCount"].integer(), 12);
    // Fetching the group also fills the count cache, under the normalized id: asked for as "007",
    // found as "7".
    EXPECT_EQ(GroupApiService::groupMemberCountCache().value("7"), 12);

    // Package 2 is dropped for its status 1; a status of "0" or none at all stays on sale. The
    // rest is ordered by sort as a number: none for 4, then 9 for 3, then "10" for 1. Compared as
    // texts, "10" would come before "9".
    answerWith(R"([{"id": 1, "sort": "10"}, {"id": 2, "status": 1}, {"id": 3, "status": "0", "sort": 9}, {"id": 4}])");
    QList<qint64> onSale;
    for (const Json& package : Json(await(MoneyApiService::listRechargePackages())).items())
        onSale.append(package["id"].integer());
    EXPECT_EQ(onSale, (QList<qint64>{4, 3, 1}));

    // The array holds a number where a member object is expected, and is itself no object for a
    // friend, so both calls throw instead of returning part of a result.
    answerWith("[{}, 5]");
    EXPECT_THROW(await(GroupApiService::fetchGroupMembers("7")), Error);
    EXPECT_THROW(await(ContactsApiService::findFriend("7")), Error);
    // A reply that carries an error code is reported by `add` as false, not as an exception.
    answerWith(R"({"code": 500})");
    EXPECT_FALSE(await(QuickPhrasesApiService::add("好")));
}

TEST_F(ApiServices, OnlyTheRequestListsAndTheReadMarkSwallowAFailure)
{
    server.faults().fail(devserver::anyPath, "不行");
    EXPECT_THROW(await(GroupApiService::fetchGroupMembers("7")), ApiException);
    EXPECT_THROW(await(GroupApiService::getNoticeList("7", false)), ApiException);
    // The two calls above threw without a toast, so the toasts counted at the end come from the
    // calls below.
    EXPECT_EQ(toasts, QStringList());

    // These lists turn the failure into a value that callers can use: an absent one, an empty
    // list, or a page with no records and a total of 0.
    EXPECT_FALSE(await(GroupApiService::fetchGroupRequestsPage(1, "send")).isPresent());
    EXPECT_EQ(await(GroupApiService::fetchGroupInviteRequests()).size(), 0);
    EXPECT_EQ(await(GroupApiService::fetchAdminPendingInvitesPage(1)), Json::parse(R"({"records": [], "total": 0})"));
    await(MessageApiService::markSessionRead("1", "s", "9"));
    // A purchase shows its toast and still fails, so the caller learns that nothing was bought.
    EXPECT_EQ(failureOf(GroupApiService::purchase(3, "024680")).message(), "不行");
    // One toast for each of the five calls since the check above: three lists, the read mark and
    // the purchase.
    EXPECT_EQ(toasts, QStringList(5, "不行"));
    // The password travels in the address of the request, so a failed call must not write that
    // address to the log unmasked.
    EXPECT_EQ(loggedLines().filter("024680"), QStringList());
}

} // namespace
} // namespace ondrel::test
