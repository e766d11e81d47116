/*
 * Checks how moment records are read from JSON and written back, and how notice answers and pushed
 * frames are judged. The tests feed literal JSON through Json::parse into the records or the
 * judging functions and compare the outcome, with neither a server nor a window. Tables pair an
 * input with its expected result, and the input is streamed into the failure message, so a failing
 * row names itself.
 */
#include "core/common/error.h"
#include "services/api/moments_api_service.h"
#include "services/moments/orbiel_badge.h"
#include "services/moments/poster_records.h"
#include "support/test.h"

namespace ondrel::test {

using testing::ElementsAre;

namespace {

// Parses real text, so a case fixes the exact JSON type of its values, which the reading rules
// depend on.
PosterDTO posterOf(const char* json)
{
    return PosterDTO::fromJson(Json::parse(json));
}

} // namespace

TEST(MomentRecords, ReadCountsFlagsFramesAndLevelsByTheirOwnRules)
{
    // A key that is present can end the search even when its value is unusable: an isBfType of
    // true gives 0 though the user object holds 2, and an empty avatarAccessory hides the pendant.
    // A null is passed over instead, so pendantUrl 7 becomes the frame "7".
    const struct {
        const char* json;
        int likes;
        bool liked;
        std::optional<QString> frame;
        // A level such as 1 wins over the name "SVIP". With 0 or an unreadable level the name
        // decides, case-sensitively: "SVIP会员" gives 2 although it also contains "VIP", and "vip"
        // gives 0.
        int vip;
        int bf;
    } cases[] = {
        {R"({"likesNumber": 12, "isLiked": true})", 12, true, {}, 0, 0},
        {R"({"likesNumber": "12", "isLiked": 1})", 12, true, {}, 0, 0},
        // Qt's JSON holds 12.0 as 12; a true fraction is no integer.
        {R"({"likesNumber": 12.5, "isLiked": "1"})", 0, true, {}, 0, 0},
        {R"({"likesNumber": "12.0", "isLiked": "true"})", 0, false, {}, 0, 0},
        {R"({"likesNumber": "x", "isLiked": 0})", 0, false, {}, 0, 0},
        {R"({"likesNumber": null, "isLiked": "yes"})", 0, false, {}, 0, 0},
        {R"({"avatarFrame": "f", "pendant": "p"})", 0, false, "f", 0, 0},
        {R"({"avatarAccessory": "", "pendant": "p"})", 0, false, {}, 0, 0},
        {R"({"avatarAccessory": null, "pendantUrl": 7})", 0, false, "7", 0, 0},
        {R"({"memberLevel": "2"})", 0, false, {}, 2, 0},
        {R"({"memberLevel": 0, "memberLevelName": "SVIP会员"})", 0, false, {}, 2, 0},
        {R"({"user": {"memberLevelName": "至尊VIP"}})", 0, false, {}, 3, 0},
        {R"({"memberLevelName": "至尊"})", 0, false, {}, 3, 0},
        {R"({"memberLevel": "x", "memberLevelName": "VIP"})", 0, false, {}, 1, 0},
        {R"({"memberLevel": 1, "memberLevelName": "SVIP"})", 0, false, {}, 1, 0},
        {R"({"vipStatus": 2, "user": {"memberLevel": 3}})", 0, false, {}, 2, 0},
        {R"({"user": "odd", "memberLevelName": "vip"})", 0, false, {}, 0, 0},
        {R"({"isBfType": "1"})", 0, false, {}, 0, 1},
        {R"({"user": {"isBfType": 2}})", 0, false, {}, 0, 2},
        {R"({"isBfType": true, "user": {"isBfType": 2}})", 0, false, {}, 0, 0},
        {R"({})", 0, false, {}, 0, 0},
    };
    for (const auto& [json, likes, liked, frame, vip, bf] : cases) {
        const PosterDTO poster = posterOf(json);
        EXPECT_EQ(poster.likesNumber, likes) << json;
        EXPECT_EQ(poster.isLiked, liked) << json;
        EXPECT_EQ(poster.avatarAccessory, frame) << json;
        EXPECT_EQ(poster.vipStatus, vip) << json;
        EXPECT_EQ(poster.isBfType, bf) << json;
    }

    // Texts take any value's text form; the premium number only where one is present.
    const PosterDTO odd = posterOf(R"({"id": 7, "posterId": 123456789012345678, "invitationText": true,
                                      "nickName": null, "likeUsers": "none", "user": {"beautifulMark": 888}})");
    EXPECT_EQ(odd.id, "7");
    // Above 2^53 a double no longer holds every integer; passing through one would turn this id
    // into 123456789012345680.
    EXPECT_EQ(odd.posterId, "123456789012345678");
    EXPECT_EQ(odd.invitationText, "true");
    EXPECT_EQ(odd.nickName, "");
    EXPECT_TRUE(odd.likeUsers.isEmpty());
    EXPECT_EQ(odd.beautifulMark, "888");
    EXPECT_EQ(posterOf("{}").beautifulMark, std::nullopt);

    // Only an element of a nested list that is no object fails the reading.
    EXPECT_THROW(posterOf(R"({"likeUsers": [{"id": 1}, 2]})"), Error);
    EXPECT_THROW(posterOf(R"({"posterComments": [{"children": ["x"]}]})"), Error);
    EXPECT_THROW(PosterPageResult::fromJson(Json::parse(R"({"records": [null]})")), Error);
    // A value that is no object at all gives the default record instead of an error.
    EXPECT_EQ(PosterDTO::fromJson(Json(QJsonValue(3))), PosterDTO());

    const PosterPageResult page = PosterPageResult::fromJson(Json::parse(R"({"records": [], "current": "2", "pages": 5,
                                                                             "total": 70})"));
    EXPECT_TRUE(page.records.isEmpty());
    EXPECT_EQ(page.current, 2);
    EXPECT_EQ(page.pages, 5);
}

TEST(MomentRecords, SplitPicturesAsWrittenAndSurviveTheCache)
{
    // Text that parses as a JSON array from its very first character is taken as one; the rest is
    // split at commas. Blank pieces are dropped but kept ones are not trimmed, so an address after
    // ", " keeps its leading space.
    const std::pair<QString, QStringList> cases[] = {
        {R"(["http://a/1.jpg","http://a/2.jpg"])", {"http://a/1.jpg", "http://a/2.jpg"}},
        {"http://a/1.jpg, ,http://a/2.jpg", {"http://a/1.jpg", "http://a/2.jpg"}},
        {"http://a/1.jpg, http://a/2.jpg", {"http://a/1.jpg", " http://a/2.jpg"}},
        {"[http://a/1.jpg]", {"[http://a/1.jpg]"}},
        {R"({"a": 1})", {R"({"a": 1})"}},
        {" [\"http://a/1.jpg\"]", {" [\"http://a/1.jpg\"]"}},
        {",,", {}},
        {"", {}},
    };
    for (const auto& [vp, images] : cases)
        EXPECT_EQ(PosterDTO{.invitationVp = vp}.images(), images) << vp.toStdString();

    const PosterDTO poster = posterOf(R"({
        "id": "p1", "posterId": "9", "invitationText": "海边", "invitationVp": "[\"http://a/1.jpg\"]",
        "invitationVideo": "", "createTime": "2024-05-01 10:00:00", "updateTime": "u", "likesNumber": 3,
        "commentsNumber": "2", "quantityNumber": 4, "issueCity": "", "isLiked": "1", "nickName": "阿苏",
        "avatar": "http://a/s.png", "headImageAccessory": "http://a/f.png", "memberLevelName": "SVIP",
        "isBfType": 1, "beautifulMark": "66666",
        "likeUsers": [{"id": 1, "nickName": "甲", "avatar": ""}],
        "posterComments": [{"id": "c1", "discussantId": "1", "superiorId": "0", "discussText": "好",
                            "posterId": "p1", "children": [{"id": "c2", "superiorId": "c1", "discussText": "嗯"}]}]
    })");
    EXPECT_EQ(poster.avatarAccessory, "http://a/f.png");
    EXPECT_EQ(poster.posterComments[0].children[0].discussText, "嗯");
    const QJsonObject written = poster.toJson();
    // The frame is read but not written, so the expected record below must drop it before the
    // comparison.
    EXPECT_FALSE(written.contains("avatarAccessory"));
    EXPECT_TRUE(written["isLiked"].isBool());
    EXPECT_TRUE(written["likesNumber"].isDouble());
    // Through the cache's text, as the feed keeps it.
    PosterDTO expected = poster;
    expected.avatarAccessory.reset();
    EXPECT_EQ(PosterDTO::fromJson(Json::parse(Json(written).encode())), expected);
    const PosterDTO plain = posterOf("{}");
    // QJsonObject gives Undefined for a missing key, and isNull() is false for that, so this
    // proves that the key is written with a null. Reading it back must give no number rather than
    // an empty text.
    EXPECT_TRUE(plain.toJson()["beautifulMark"].isNull());
    EXPECT_EQ(PosterDTO::fromJson(plain.toJson()), plain);
}

TEST(MomentRecords, NoticeAnswersAreReadByTheirRules)
{
    using namespace MomentsApiService;
    // As a bare answer the bool true counts, but the text "true" and the number 1 do not. Inside
    // an object a code of "200" as text spoils the answer, while data may be true or "1".
    const std::pair<const char*, bool> unread[] = {
        {"true", true},
        {R"({"data": false})", false},
        {R"({"code": 200, "data": "1"})", true},
        {R"({"code": 200, "data": true})", true},
        {R"({"code": "200", "data": "1"})", false},
        {R"({"code": 200, "data": null})", false},
        {R"({"code": 200, "data": "yes"})", false},
        {R"("true")", false},
        {"1", false},
    };
    for (const auto& [answer, expected] : unread)
        EXPECT_EQ(hasNoReadIn(Json::parse(answer)), expected) << answer;

    // Fractions are cut, so 2.9 gives 2, unlike likesNumber, where 12.5 gives 0. Text is read as a
    // number inside data but not as the bare answer: "7" gives 7, "5" gives 0.
    const std::pair<const char*, int> counts[] = {
        {"3", 3},
        {R"({"data": "7"})", 7},
        {R"({"data": "x"})", 0},
        {R"({"data": 2.9})", 2},
        {R"({"data": null})", 0},
        {"2.9", 2},
        {R"("5")", 0},
        {R"({"data": true})", 0},
        {"[4]", 0},
    };
    for (const auto& [answer, expected] : counts)
        EXPECT_EQ(unreadCountIn(Json::parse(answer)), expected) << answer;
}

TEST(MomentRecords, OnlyEventsOfTypeFiftyNineAreMomentsNotices)
{
    // Both eventType and the payload's type come before the type of data itself: payload type 1
    // beside type 59 gives false, and an unreadable eventType is not made good by a later 59. A
    // null is passed over. A data held as text is not parsed.
    const std::pair<const char*, bool> frames[] = {
        {R"({"cmd": "6", "data": {"payload": {"type": "59"}}})", true},
        {R"({"cmd": 6, "data": {"eventType": 59, "type": 1}})", true},
        {R"({"cmd": 6, "data": {"type": 59, "payload": {"type": 1}}})", false},
        {R"({"cmd": 6, "data": {"payload": {"content": {"type": 59}}}})", true},
        {R"({"cmd": 6, "data": {"payload": {"content": "x", "type": null}, "type": "59"}})", true},
        {R"({"cmd": 6, "data": {"eventType": "x", "type": 59}})", false},
        {R"({"cmd": 5, "data": {"eventType": 59}})", false},
        {R"({"cmd": 6, "data": "{\"eventType\": 59}"})", false},
        {R"({"data": {"eventType": 59}})", false},
    };
    for (const auto& [frame, counts] : frames)
        EXPECT_EQ(OrbielBadgeNotifier::isMomentsNotice(Json::parse(frame)), counts) << frame;
}

} // namespace ondrel::test
