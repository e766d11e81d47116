/*
 * Checks the rules that turn the JSON of join requests, invitations, notices and pinned messages
 * into statuses, lists and texts. Records are written as literals and parsed, so the tests cover
 * the differing shapes in which a field may come: as a number or as text, flat or nested, or
 * missing. Much of what is expected is a fallback for absent or unreadable data. The tests touch
 * neither server nor window, and expected times are worked out in the local zone of the machine.
 */
#include "features/group/group_application_rules.h"
#include "features/group/group_notice_rules.h"
#include "features/group/group_top_message_rules.h"
#include "services/groups/group_notices.h"
#include "support/test.h"

#include <QDateTime>

namespace ondrel {
namespace {

TEST(GroupApplicationRules, RequestsParseTheirStatusWhileInvitationsReadOnlyNumbers)
{
    // The columns hold the record, its status read as a request and its status read as an
    // invitation. They differ where the status is text: "2" is approved for a request but still
    // pending for an invitation. Unknown numbers and unreadable text count as pending in both.
    const std::tuple<const char*, RecordStatus, RecordStatus> cases[] = {
        {R"({"status": 2})", RecordStatus::approved, RecordStatus::approved},
        {R"({"status": "2"})", RecordStatus::approved, RecordStatus::pending},
        {R"({"status": 3})", RecordStatus::rejected, RecordStatus::rejected},
        {R"({"status": "4"})", RecordStatus::recalled, RecordStatus::pending},
        {R"({"status": "x"})", RecordStatus::pending, RecordStatus::pending},
        {R"({"status": 9})", RecordStatus::pending, RecordStatus::pending},
        {R"({})", RecordStatus::pending, RecordStatus::pending},
    };
    for (const auto& [record, request, invitation] : cases) {
        EXPECT_EQ(requestStatus(Json::parse(record)), request) << record;
        EXPECT_EQ(invitationStatus(Json::parse(record)), invitation) << record;
    }
}

TEST(GroupApplicationRules, TheInvitationSubListsFollowTheUsersPartAndAnswer)
{
    QList<QJsonObject> invitations;
    // All five concern user 5. He is the invitee in 1 to 4, with his id nested and given as text
    // in 2, and the inviter in 5. Record 3 holds an inviteeStatus of 2 and record 4 a status given
    // as text; neither is among the received ones.
    for (const char* record : {
             R"({"id": 1, "inviteeId": 5, "inviterId": 7, "inviteeStatus": 1, "status": 2})",
             R"({"id": 2, "invitee": {"id": "5"}, "status": 1})",
             R"({"id": 3, "inviteeId": 5, "inviteeStatus": 2, "status": 1})",
             R"({"id": 4, "inviteeId": 5, "status": "1"})",
             R"({"id": 5, "inviter": {"id": 5}, "inviteeId": 8, "status": 4})",
         })
        invitations.append(Json::parse(record).object());
    // Reads ids as text, so numeric ids can be compared with the strings below.
    const auto ids = [](const QList<QJsonObject>& list) {
        QStringList found;
        for (const QJsonObject& each : list)
            found.append(Json(each)["id"].text());
        return found;
    };
    EXPECT_EQ(ids(receivedInvitations(invitations, "5")), QStringList({"1", "2"}));
    EXPECT_EQ(ids(sentInvitations(invitations, "5")), QStringList({"5"}));
    EXPECT_TRUE(receivedInvitations(invitations, "").isEmpty());

    // An accepted invitation without its own answer leaves the list; one with it stays, settled.
    ASSERT_TRUE(markStatus(invitations, "2", 2));
    // The result says whether the id was found, not whether anything changed: record 1 already had
    // status 2 and still yields true, whereas the unknown id 9 yields false.
    ASSERT_TRUE(markStatus(invitations, "1", 2));
    EXPECT_EQ(ids(receivedInvitations(invitations, "5")), QStringList({"1"}));
    EXPECT_FALSE(markStatus(invitations, "9", 2));
}

TEST(GroupApplicationRules, RowsFallBackToTheirDefaultTexts)
{
    // With almost nothing to go on, the title and the second line take default texts, while the
    // line for the applicant stays empty.
    const RecordLines bare = linesOf(Json::parse(R"({"id": 1})"), RecordRole::receivedRequest);
    EXPECT_EQ(bare.title, "群聊");
    EXPECT_EQ(bare.lines, QStringList({"", "申请加入群聊"}));
    // The applicant's name is found inside sendUser, and a given reason replaces the default
    // second line.
    const RecordLines nested = linesOf(
        Json::parse(
            R"({"recvNickName": "骑行", "sendUser": {"nickname": "甲"}, "reason": "想加入", "sendHeadImage": "h"})"),
        RecordRole::sentRequest);
    EXPECT_EQ(nested.lines, QStringList({"申请人: 甲", "想加入"}));
    EXPECT_EQ(nested.avatar, "h");
    // An invitation seen by its invitee has a single line, with no reason below it.
    EXPECT_EQ(
        linesOf(Json::parse(R"({"group": {"name": "乙"}, "inviter": {"nickname": "丙"}})"), RecordRole::invitee).lines,
        QStringList({"邀请人: 丙"}));
    // The text after accepting depends on the server's answer: unless that asks for approval by a
    // manager, the user is told that he has joined.
    EXPECT_EQ(outcomeOf(GroupDecision::acceptInvitation, Json::parse(R"({"needAdminApprove": true})")).toast,
              "已同意，待管理员审核");
    EXPECT_EQ(outcomeOf(GroupDecision::acceptInvitation, Json::parse("{}")).toast, "已入群成功");
}

TEST(GroupNoticeRules, TimesReadSecondsMillisecondsAndDates)
{
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(1'709'600'820);
    // Built in local time, so the same moment gives the expected text in any time zone.
    const QString shown = moment.toLocalTime().toString("yyyy-MM-dd HH:mm");
    // The first four values are one moment: seconds as a number and as text, milliseconds with
    // three more digits, and an ISO date in UTC. Text that is no date is shown as it stands, and
    // null gives an empty text.
    const std::pair<QJsonValue, QString> cases[] = {
        {1'709'600'820, shown},       {QString("1709600820"), shown},
        {1'709'600'820'000LL, shown}, {moment.toUTC().toString(Qt::ISODate), shown},
        {QString("昨天"), "昨天"},    {QString(""), ""},
        {QJsonValue::Null, ""},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(noticeTimeText(Json(value)), text) << Json(value).encode().toStdString();
}

TEST(GroupNoticeRules, PinnedNoticesComeFirstInTheirOrderAndTheStripsNoticeIsPinned)
{
    QList<QJsonObject> notices;
    for (const char* notice :
         {R"({"id": 1})", R"({"id": 2, "isTop": true})", R"({"id": 3})", R"({"id": 4, "isTop": 1})"})
        notices.append(Json::parse(notice).object());
    QStringList order;
    for (const QJsonObject& notice : pinnedFirst(notices))
        order.append(Json(notice)["id"].text());
    // Pinned notices move ahead, and both groups keep their own order: 1, 2, 3, 4 becomes 2, 4, 1,
    // 3. The number 1 pins just as true does.
    EXPECT_EQ(order, QStringList({"2", "4", "1", "3"}));

    // The strip's notice gains the pin mark that it came without.
    const QJsonObject strip = stripNotice(Json::parse(R"({"sendNickName": "", "content": "x"})").object());
    EXPECT_TRUE(strip["isTop"].toBool());
    // A sender that is present but empty stays empty; the default name is used only when the field
    // is missing.
    EXPECT_EQ(publisherOf(strip), "");
    EXPECT_EQ(publisherOf(Json::parse("{}")), "管理员");
}

TEST(PinnedMessageRules, ContentFollowsTheTypeAndFallsBackToText)
{
    using Kind = PinnedContent::Kind;
    // The address may be inside the content as JSON, be the content itself, or sit beside it, as
    // with the video whose content is empty. A bare "c.jpg" is neither a web address nor a path
    // from the root, so that picture turns into text. The second case has no type and is
    // recognised by its messageType.
    const std::tuple<const char*, Kind, QString> cases[] = {
        {R"({"type": "image", "content": "{\"originUrl\": \"https://a/b.jpg\"}"})", Kind::image, "https://a/b.jpg"},
        {R"({"messageType": 1, "content": "/files/c.jpg"})", Kind::image, "/files/c.jpg"},
        {R"({"type": "image", "content": "c.jpg"})", Kind::text, ""},
        {R"({"type": "video", "url": "http://v/1.mp4", "content": "{}"})", Kind::video, "http://v/1.mp4"},
        {R"({"type": "sticker", "content": "{\"imageUrl\": \"http://s/1.gif\"}"})", Kind::sticker, "http://s/1.gif"},
        {R"({"type": "file", "content": "{\"size\": \"2 KB\"}"})", Kind::file, ""},
        {R"({"type": "text", "content": "你好"})", Kind::text, ""},
    };
    for (const auto& [message, kind, url] : cases) {
        const PinnedContent content = pinnedContentOf(Json::parse(message));
        EXPECT_EQ(content.kind, kind) << message;
        EXPECT_EQ(content.url, url) << message;
    }
    EXPECT_EQ(pinnedContentOf(Json::parse(R"({"type": "file", "content": "{}"})")).name, "文件");
    // A picture that falls back to text keeps its raw content, so the page still has something to
    // show.
    EXPECT_EQ(pinnedContentOf(Json::parse(R"({"type": "image", "content": "c.jpg"})")).text, "c.jpg");
}

TEST(PinnedMessageRules, TheSenderIsCompletedFromTheMemberRowAndDatesAgree)
{
    // Numeric ids become text and the level given as text becomes a number.
    PinnedSender sender = pinnedSenderOf(Json::parse(R"({"fromId": 9, "nickName": "  ", "vipLevel": "2"})"));
    EXPECT_EQ(sender.userId, "9");
    EXPECT_EQ(sender.vipLevel, 2);
    // The nickname above was only spaces and counts as missing, so the member row supplies the
    // name along with the picture and the mark.
    sender.complete(GroupMemberEntity{.showNickName = "老周", .headImage = "http://a", .isBfType = 1});
    EXPECT_EQ(sender.name, "老周");
    EXPECT_EQ(sender.avatar, "http://a");
    EXPECT_TRUE(sender.isLiang);
    PinnedSender nobody;
    // Without a member row the name still gets its default and is never left blank.
    nobody.complete(std::nullopt);
    EXPECT_EQ(nobody.name, "群成员");

    // 1700000000 seconds and 1700000000000 milliseconds are the same moment, so both must give the
    // same date.
    EXPECT_EQ(pinnedDateText(Json::parse(R"({"sendTime": 1700000000})")),
              pinnedDateText(Json::parse(R"({"sendTime": 1700000000000})")));
    EXPECT_EQ(pinnedDateText(Json::parse("{}")), "");
}

} // namespace
} // namespace ondrel
