/*
 * Feeds literal JSON to the rules behind the friend request list, the friend search and the
 * application card, and compares the derived statuses, rows, hits and fields with fixed values.
 * The tests use no window and no server, so a failure points at a rule itself. Ids, types and
 * levels come both as numbers and as text, and both spellings have to give the same result. An
 * environment variable set in the last test is the one input from outside.
 */
#include "features/contacts/add_friend_rules.h"
#include "features/contacts/friend_request_rules.h"
#include "support/test.h"

namespace ondrel {
namespace {

// A status that reads as a number wins, even when it comes as text. Otherwise handlerType decides:
// 1 gives 2, while 2 and 3 both give 3. An unreadable or unlisted handlerType such as "x" or 7
// gives 1, as does an empty record.
TEST(FriendRequestRules, StatusPrefersANumericStatusOverTheHandler)
{
    const std::pair<const char*, int> cases[] = {
        {R"({"status": 2})", 2},
        {R"({"status": "2"})", 2},
        {R"({"status": "abc", "handlerType": 1})", 2},
        {R"({})", 1},
        {R"({"status": null, "handlerType": 3})", 3},
        {R"({"handlerType": 2})", 3},
        {R"({"handlerType": "x"})", 1},
        {R"({"handlerType": 7})", 1},
        // Kept as they come, so that the screen can tell them apart.
        {R"({"status": 0, "handlerType": 1})", 0},
        {R"({"status": "4"})", 4},
    };
    for (const auto& [record, status] : cases)
        EXPECT_EQ(requestStatusOf(Json::parse(record)), status) << record;
}

TEST(FriendRequestRules, EachTabListsItsSideInTheListsOrder)
{
    QList<QJsonObject> requests;
    // Seen by user 5, the first record was received, the second sent, the third is both because 5
    // wrote to itself, and the fourth involves 5 on neither side. Each tab therefore gets two
    // rows.
    for (const char* record : {R"({"id": 1, "sendId": 7, "sendName": "甲", "recvId": "5", "remark": "在吗"})",
                               R"({"id": "a/b", "sendId": "5", "recvId": 8, "recvNickName": "乙", "status": 2})",
                               R"({"id": 3, "sendId": 5, "recvId": 5})", R"({"id": 4, "sendId": 6, "recvId": 9})"})
        requests.append(Json::parse(record).object());

    const QList<RequestRow> received = requestRows(requests, "5", true);
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0].party.userId, "7");
    EXPECT_EQ(received[0].party.shownName(), "甲");
    EXPECT_EQ(greetingLine(received[0]), "在吗");
    EXPECT_EQ(received[1].id, "3");
    // With no remark the line falls back to a fixed text, which differs between the received and
    // the sent tab.
    EXPECT_EQ(greetingLine(received[1]), "对方请求添加您为好友");

    const QList<RequestRow> sent = requestRows(requests, "5", false);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].id, "a/b");
    EXPECT_EQ(sent[0].party.shownName(), "乙");
    EXPECT_EQ(sent[0].status, RequestStatus::approved);
    EXPECT_EQ(sent[1].party.shownName(), "未知用户");
    EXPECT_EQ(greetingLine(sent[1]), "您请求添加对方为好友");
    EXPECT_TRUE(requestRows(requests, "", true).isEmpty());

    // The list is changed in place and the record is found by its id, so the new answer has to win
    // over the status 2 that came with it.
    markAnswered(requests, "a/b", RequestStatus::rejected);
    EXPECT_EQ(requestStatusOf(requests[1]), RequestStatus::rejected);
}

TEST(AddFriendRules, HitsKeepTheirIdsAndDropTheSearcher)
{
    // Four of the eight entries survive. The searcher's own hit, the entry with only an id, the
    // string and the number are dropped, which leaves u/7, group_9, 10 and 11 in that order.
    const QJsonArray answer = Json::parse(R"([
        {"type": 1, "id": 5, "user": {"id": 5, "nickName": "我"}},
        {"type": 1, "user": {"userId": "u/7", "nickName": "甲", "phone": "138", "email": "a@b.c"}},
        {"type": "2", "group": {"groupId": "group_9", "showGroupName": "群", "beautifulMark": ""}},
        {"type": 2, "group": {"id": 10, "name": "靓群", "beautifulMark": "1314"}},
        {"id": 11, "user": {"id": 11}},
        {"type": 1, "id": 5},
        "nonsense", 3
    ])")
                                  .array();
    const QList<SearchHit> hits = searchHitsOf(answer, "5");
    ASSERT_EQ(hits.size(), 4);
    EXPECT_EQ(hits[0].kind, SearchHit::Kind::user);
    EXPECT_EQ(hits[0].id(), "u/7");
    EXPECT_EQ(hits[1].kind, SearchHit::Kind::group);
    EXPECT_EQ(hits[1].id(), "group_9");
    EXPECT_EQ(hits[3].kind, SearchHit::Kind::unknown) << "a hit without a type is drawn, but does nothing";

    // The detail line follows the keyword: hit 0 shows its phone, mail or id, whichever was typed.
    // Hit 1 has an empty mark and shows 9, without the prefix that id() keeps, while hit 2 shows
    // its mark 1314 instead of 10.
    const std::tuple<int, QString, QString> details[] = {
        {0, "138", "手机: 138"}, {0, "a@b.c", "邮箱: a@b.c"}, {0, "u/7", "ID: u/7"},
        {1, "9", "ID: 9"},       {2, "1314", "ID: 1314"},
    };
    for (const auto& [index, keyword, line] : details)
        EXPECT_EQ(hitDetail(hits[index], keyword), line) << keyword.toStdString();
}

TEST(AddFriendRules, TheCardReadsSexLevelAndPicture)
{
    // A level that is missing or no number counts as 1.
    const std::tuple<const char*, bool, int> cases[] = {
        {R"({"sex": 0, "userLevel": "5"})", true, 5},
        {R"({"sex": 2, "level": "x"})", false, 1},
        {R"({"gender": "female"})", true, 1},
        {R"({"gender": "male", "headImage": "x"})", false, 1},
        {R"({})", false, 1},
    };
    for (const auto& [user, female, level] : cases) {
        const ApplicationTarget target = ApplicationTarget::of(Json::parse(user).object());
        EXPECT_EQ(target.isFemale, female) << user;
        EXPECT_EQ(target.level, level) << user;
    }
    qputenv("ONDREL_CARTOON_AVATAR_URL", "http://avatars.test");
    EXPECT_EQ(ApplicationTarget::of(Json::parse(R"({"headImage": "x"})").object()).avatar, "x");
    // The seed has to be percent-encoded, or its ampersand would begin a new query parameter.
    EXPECT_TRUE(ApplicationTarget::of(Json::parse(R"({"avatarSeed": "a&b"})").object()).avatar.endsWith("seed=a%26b"));
    EXPECT_EQ(avatarOrCartoon("https://p/1.png", "7"), "https://p/1.png");
    EXPECT_TRUE(avatarOrCartoon("", "7", true).contains("/7.x/identicon/png?seed=7"));
}

} // namespace
} // namespace ondrel
