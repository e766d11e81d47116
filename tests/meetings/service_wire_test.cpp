/*
 * Tests the meeting calls of the client at two levels. `MeetingService` sets the server's answers
 * by hand and checks the requests on the wire and how failures come back: creating and joining
 * throw, while orders such as leaving or removing give false. `MeetingRooms` runs the same calls
 * against the development server's own meetings, where membership, roles, room size and restarts
 * decide the outcome. Tokens are judged by the claims inside them, and the last test connects real
 * peers with such tokens.
 */
#include "devserver/media_server.h"
#include "devserver/meeting_book.h"
#include "network/network_fixture.h"
#include "services/api/meeting_api_service.h"
#include "support/meeting_peer.h"
#include "support/wire.h"

namespace ondrel::test {
namespace {

using namespace MeetingApiService;
using devserver::demo::su;

/// The claims of a media server token.
Json claimsOf(const QString& token)
{
    // A token is three parts joined by dots, and the middle one holds the claims as Base64Url
    // JSON. This tells what the token states, not whether the media server would accept it.
    return Json::parse(QByteArray::fromBase64(token.section('.', 1, 1).toLatin1(), QByteArray::Base64UrlEncoding));
}

class MeetingService : public NetworkTest {
protected:
    // The same data answers whichever path is called, so a test need not name the endpoint.
    void answerWith(const QJsonValue& data) { server.faults().answer(devserver::anyPath, data); }
};

TEST_F(MeetingService, EveryCallOnTheWire)
{
    // An empty object has no code that could fail a create or a join, so each call finishes and
    // only its request matters.
    server.faults().answer(devserver::anyPath, QJsonObject());
    struct Case {
        std::function<void()> call;
        // Method, path and query as sent, with the query still percent-encoded.
        const char* line;
        // Null for the calls that are expected to send no body.
        const char* body;
    };
    const Case cases[] = {
        {[] { await(createMeeting(300)); }, "POST /meeting/livekit/create", R"({"maxParticipants":300})"},
        {[] { await(joinMeeting("123456")); }, "POST /meeting/livekit/join?roomId=123456", nullptr},
        // A typed number is one query value, whatever it holds.
        {[] { await(joinMeeting("1 2&roomId=9")); }, "POST /meeting/livekit/join?roomId=1%202%26roomId%3D9", nullptr},
        {[] { await(leaveMeeting("123456")); }, "POST /meeting/livekit/leave", R"({"roomId":"123456"})"},
        {[] { await(endMeeting("123456")); }, "POST /meeting/livekit/end", R"({"roomId":"123456"})"},
        {[] { await(kickParticipant("10002", "123456")); }, "POST /meeting/livekit/kick",
         R"({"roomId":"123456","participantIdentity":"10002"})"},
        {[] { await(updateParticipantName("新 名", "10002", "123456")); }, "POST /meeting/livekit/updateName",
         R"({"roomId":"123456","participantIdentity":"10002","name":"新 名"})"},
        {[] { await(setAdmin(true, "10002", "123456")); }, "POST /meeting/livekit/setAdmin",
         R"({"roomId":"123456","participantIdentity":"10002","isAdmin":true})"},
        {[] { await(setAdmin(false, "10002", "123456")); }, "POST /meeting/livekit/setAdmin",
         R"({"roomId":"123456","participantIdentity":"10002","isAdmin":false})"},
        {[] { await(fetchVipPackages()); }, "GET /meeting/vip/list", nullptr},
        {[] { await(purchaseVip(QJsonValue(7), "024680")); },
         "POST /memberOrder/purchaseVip?meetingVip=7&payPassword=024680", nullptr},
        // An id of the server's cannot add a key of its own.
        {[] { await(purchaseVip(QJsonValue("7&payPassword=1"), "024680")); },
         "POST /memberOrder/purchaseVip?meetingVip=7%26payPassword%3D1&payPassword=024680", nullptr},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.line);
        each.call();
        expectSent(server.lastRequest(), each.line, each.body);
    }
    // The payment password travels in the query of two calls above, but no line of the log may
    // contain it.
    EXPECT_THAT(loggedLines().filter("024680"), testing::IsEmpty());
}

TEST_F(MeetingService, ACodeInsideTheAnswerFailsACreateOrAJoin)
{
    struct Case {
        // What the server puts in the data of an otherwise successful response.
        const char* answer;
        /// Empty when the answer comes back unchanged.
        const char* joinFailure;
        // It differs from `joinFailure` only where the answer has no message, since each call then
        // falls back to a text of its own.
        const char* createFailure;
    };
    // A code must be the number 200 or be absent. The string "200" fails although it looks right,
    // and {"code": 500} without a message gives the fallback texts.
    const Case cases[] = {
        {R"({"code": 500, "message": "会议不存在"})", "会议不存在", "会议不存在"},
        {R"({"code": 500})", "加入会议失败", "创建会议失败"},
        {R"({"code": "200", "message": "不是数字"})", "不是数字", "不是数字"},
        {R"({"code": 200, "token": "t"})", "", ""},
        {R"({"token": "t", "url": "ws://x"})", "", ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.answer);
        answerWith(Json::parse(each.answer).value());
        // Both calls are made while this list is built, before the first is awaited, and both get
        // the same answer.
        for (const auto& [task, failure] :
             {std::pair{joinMeeting("1"), each.joinFailure}, {createMeeting(5), each.createFailure}}) {
            // This looks at the first character: an empty text means that success is expected.
            if (*failure)
                EXPECT_EQ(failureOf(task).message(), failure);
            else
                EXPECT_EQ(await(task), Json::parse(each.answer));
        }
    }
    // The envelope of a 0 without data is the answer, and its code is no 200.
    server.faults().respond(devserver::anyPath, Response::json(Json::parse(R"({"code": 0, "message": "处理中"})")));
    // `respond` replaces the whole response, where `answerWith` sets only its data. With no data
    // the envelope itself is checked, and its 0 is not 200, so the join fails with the envelope's
    // message.
    EXPECT_EQ(failureOf(joinMeeting("1")).message(), "处理中");

    // What is no object is logged and gives nothing; a refusal of the HTTP layer is thrown as it is, without a toast.
    answerWith(QJsonArray{1});
    // An array gives an absent value instead of an exception, so a caller has to check for
    // presence as well as catch failures.
    EXPECT_FALSE(await(joinMeeting("1")).isPresent());
    EXPECT_THAT(loggedLines().filter("[MeetingApiService] joinMeeting 失败: "), testing::SizeIs(1));
    server.faults().fail(devserver::anyPath, "服务器开小差了");
    EXPECT_EQ(failureOf(createMeeting(5)).message(), "服务器开小差了");
    // Nothing has been shown to the user by any call in this test; the thrown message is left to
    // the caller.
    EXPECT_THAT(toasts, testing::IsEmpty());
}

TEST_F(MeetingService, TheOrdersNeverFailAndTheServerSpeaksOnce)
{
    server.faults().fail(devserver::anyPath, "无权限操作");
    EXPECT_FALSE(await(setAdmin(true, "10002", "1")));
    EXPECT_FALSE(await(leaveMeeting("1")));
    // One toast for each of the two refused orders: false is all the caller gets, and the server's
    // reason has been shown already.
    EXPECT_EQ(toasts, QStringList({"无权限操作", "无权限操作"}));
    EXPECT_THAT(loggedLines().filter("[MeetingApiService] setAdmin 失败: 无权限操作"), testing::SizeIs(1));
    server.faults().drop(devserver::anyPath);
    // A lost connection gives false just as a refusal does.
    EXPECT_FALSE(await(kickParticipant("10002", "1")));
    server.faults().clear();
    EXPECT_TRUE(await(leaveMeeting("1")));
}

/// The devserver's meetings through the service, signed in as `me` with a 500-person membership, or as `su` without.
class MeetingRooms : public NetworkTest {
protected:
    MeetingRooms() { devserver::demo::seedMeetings(server); }

    // Changes the account in the middle of a test; the calls after it are made as `user`.
    void signInAs(devserver::UserId user) { storeSession(server, user); }
    devserver::MediaServer& media() { return server.state<devserver::MediaServer>(); }
};

TEST_F(MeetingRooms, OnlyAMemberCreatesAndUpToHisLimit)
{
    // 501 is one above the limit of 500, and the next call shows that the limit itself is allowed.
    EXPECT_EQ(failureOf(createMeeting(501)).message(), "会议人数超出会员上限（500人）");
    const Json created = await(createMeeting(500));
    const QString roomId = created["roomId"].text();
    EXPECT_EQ(roomId.size(), 9);
    EXPECT_EQ(created["url"].text(), media().url());
    EXPECT_EQ(created["hostName"], created["displayName"]);
    const Json claims = claimsOf(created["token"].text());
    // The subject of the token is the identity under which the account appears in the room, here
    // that of `me`.
    EXPECT_EQ(claims["sub"].text(), "10001");
    EXPECT_EQ(claims["video"]["room"].text(), roomId);
    // The metadata claim is a string that itself holds JSON, so it takes a second decoding.
    const Json metadata = claims["metadata"].decoded();
    EXPECT_EQ(metadata["role"].text(), "host");
    EXPECT_EQ(metadata["nickname"], created["hostName"]);
    EXPECT_EQ(metadata["avatarUrl"], created["hostAvatarUrl"]);
    // Creating a meeting only hands out a token. Nobody is in the room until a client connects
    // with it.
    EXPECT_TRUE(media().participants(roomId).isEmpty());

    signInAs(su);
    EXPECT_EQ(failureOf(createMeeting(1)).message(), "请先开通会议会员");
    // A member joins as one, and may not end the meeting.
    const Json joined = await(joinMeeting(roomId));
    EXPECT_EQ(claimsOf(joined["token"].text())["metadata"].decoded()["role"].text(), "member");
    EXPECT_EQ(joined["hostName"], created["hostName"]);
    EXPECT_FALSE(await(endMeeting(roomId)));
    EXPECT_FALSE(await(kickParticipant("10001", roomId)));
    EXPECT_EQ(failureOf(joinMeeting("999999999")).message(), "会议不存在");

    signInAs(devserver::demo::me);
    EXPECT_TRUE(await(endMeeting(roomId)));
    signInAs(su);
    // An ended meeting is refused with the same text as a number that never existed.
    EXPECT_EQ(failureOf(joinMeeting(roomId)).message(), "会议不存在");
    // Only the two refused orders made toasts. The failed creates and joins threw their messages
    // instead.
    EXPECT_EQ(toasts, QStringList({"仅主持人可结束会议", "仅主持人和管理员可操作"}));
}

TEST_F(MeetingRooms, AMeetingAndItsAdministratorsOutliveARestartOfTheServer)
{
    // The state is kept in a file from here on, so the meetings made below can be found after the
    // restart.
    server.keepIn(homeDir() + "/devserver.json");
    const QString roomId = await(createMeeting(300))["roomId"].text();
    // One meeting is ended and one left running, to show that the restart neither revives the
    // first nor loses the second.
    ASSERT_TRUE(await(endMeeting(roomId)));
    const QString next = await(createMeeting(300))["roomId"].text();
    EXPECT_NE(next, roomId);

    restartDevserver(server);
    signInAs(su);
    EXPECT_EQ(failureOf(joinMeeting(roomId)).message(), "会议不存在");
    EXPECT_EQ(claimsOf(await(joinMeeting(next))["token"].text())["video"]["room"].text(), next);
    // The demonstration meeting's room is made at its first join, with su as its administrator.
    const Json joined = await(joinMeeting(devserver::demo::runningMeeting));
    EXPECT_EQ(claimsOf(joined["token"].text())["metadata"].decoded()["role"].text(), "admin");
    signInAs(devserver::demo::me);
    // The restarted server must not hand out the number of the meeting that is still running.
    EXPECT_NE(await(createMeeting(300))["roomId"].text(), next);
}

TEST_F(MeetingRooms, TheHostsOrdersReachTheMediaServerAndAFullRoomRefuses)
{
    ASSERT_TRUE(HeadlessChromium::isInstalled());
    // Room for two, which the host and one member fill.
    const Json created = await(createMeeting(2));
    const QString roomId = created["roomId"].text();
    MeetingPeer host(server, "host", created["token"].text(), MeetingPeer::Sends::Nothing);
    signInAs(su);
    MeetingPeer member(server, "member", await(joinMeeting(roomId))["token"].text(), MeetingPeer::Sends::Nothing);
    // Both peers must be connected before the third account tries, as the room is full only with
    // two participants in it.
    WAIT_FOR(media().participants(roomId).size() == 2);
    signInAs(devserver::demo::chen);
    EXPECT_EQ(failureOf(joinMeeting(roomId)).message(), "会议人数已满");
    // One who is in comes again from another device.
    signInAs(su);
    // The room still holds two of two, but this account is already one of them and so takes no
    // further place.
    EXPECT_TRUE(await(joinMeeting(roomId))["token"].isPresent());

    signInAs(devserver::demo::me);
    ASSERT_TRUE(await(setAdmin(true, "10002", roomId)));
    ASSERT_TRUE(await(updateParticipantName("小苏", "10002", roomId)));
    // Reads the participant afresh at each call, because the orders change him on the server; an
    // empty value means he is not in the room.
    const auto suOnServer = [&] {
        for (const Json& each : media().participants(roomId))
            if (each["identity"].text() == "10002")
                return each;
        return Json();
    };
    EXPECT_EQ(suOnServer()["name"].text(), "小苏");
    // The rename came after the promotion, so this also shows that it changes the nickname in the
    // metadata and keeps the role.
    const Json metadata = suOnServer()["metadata"].decoded();
    EXPECT_EQ(metadata["role"].text(), "admin");
    EXPECT_EQ(metadata["nickname"].text(), "小苏");
    // The server's own state is current once the order returns, but the other peer hears of it
    // later and has to be waited for.
    WAIT_FOR(host.nameOf("10002") == "小苏");

    // Nobody changes the host, not even an administrator.
    signInAs(su);
    // This account was made an administrator above, so the refusal is about the host and not about
    // a missing role.
    EXPECT_FALSE(await(kickParticipant("10001", roomId)));
    signInAs(devserver::demo::me);
    EXPECT_TRUE(await(kickParticipant("10002", roomId)));
    WAIT_FOR(member.disconnectReason() >= 0);
    // The removal message may have sent him away before the order came: that is a removal too.
    EXPECT_TRUE(await(kickParticipant("10002", roomId)));
}

} // namespace
} // namespace ondrel::test
