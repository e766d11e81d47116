/*
 * Tests the marks shown beside a user: VIP status, special number, level icons, avatar frames and
 * beautiful marks. The first test calls plain parsing functions; the others go through caches
 * filled from the local database, a JSON file or a direct call. Frames and marks can be read at
 * once from memory, but only after a lookup or load has filled it.
 */
#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/db.h"
#include "core/people/profile.h"
#include "core/platform/app_paths.h"
#include "services/account/account_bound.h"
#include "services/account/vip_status.h"
#include "services/images/beautiful_mark_resolver.h"
#include "services/images/user_avatar_frame_helper.h"
#include "support/test.h"

#include <QFile>

namespace ondrel {
namespace {

using test::await;
namespace Frames = UserAvatarFrameHelper;

TEST(VipStatus, ReadsWhatServersSend)
{
    // The status field wins when it can be read, even as 0 or -1, and the name counts only when
    // the status is missing or unknown: x with a name falls back to the name, 0 with svip stays 0.
    const std::pair<const char*, int> levels[] = {
        {R"({"s":"SVIP"})", 2},
        {R"({"s":2})", 2},
        {R"({"s":"zhizunvip"})", 3},
        {R"({"s":"-1","n":"VIP"})", -1},
        {R"({"s":"x","n":"至尊VIP"})", 3},
        {R"({"n":"SVIP"})", 2},
        {R"({"s":"0","n":"svip"})", 0},
        {"{}", 0},
    };
    for (const auto& [json, level] : levels)
        EXPECT_EQ(parseVipStatus(Json::parse(json)["s"], Json::parse(json)["n"]), level) << json;
    for (const Json& yes : Json::parse(R"([1, true, " TRUE ", "1"])").items())
        EXPECT_TRUE(checkIsLiang(yes));
    for (const Json& no : Json::parse(R"([0, 2, "yes", null])").items())
        EXPECT_FALSE(checkIsLiang(no));
    // The counts are the digits of the level in base 4, for icons worth 64, 16, 4 and 1. So 63 is
    // 3*16 + 3*4 + 3, and 100 is 64 + 2*16 + 4. Level 0 still gets one of the smallest.
    EXPECT_EQ(LevelCounts::fromLevel(0), (LevelCounts{0, 0, 0, 1}));
    EXPECT_EQ(LevelCounts::fromLevel(63), (LevelCounts{0, 3, 3, 3}));
    EXPECT_EQ(LevelCounts::fromLevel(100), (LevelCounts{1, 2, 1, 0}));
}

TEST(AvatarFrames, SurviveARestartButNotAnAccountChange)
{
    setTimeScale(0.01);
    const QObject screen;
    int changes = 0;
    // Added before the counting listener, so its exception must not keep the later one from being
    // told.
    Frames::addListener(&screen, [] { throw Error("a faulty listener"); });
    Frames::addListener(&screen, [&] { ++changes; });
    Frames::setAccessory("7", "http://h/a.json");
    Frames::setAccessory("7", "http://h/a.json");
    Frames::setAccessory("", "http://h/a.json");
    // Setting the same frame again and setting one for an empty id both change nothing, so only
    // the first call of three is announced.
    EXPECT_EQ(changes, 1);
    WAIT_FOR(QFile::exists(AppPaths::documents() + "/avatar_frames_cache.json"));

    // This one is still waiting for its save when the program ends.
    Frames::setAccessory("8", "http://h/b.png");
    shutDownProcessWide();
    // Memory is empty after the shutdown, so what is found below can only come from the file, user
    // 8 included: ending the program wrote the pending save.
    EXPECT_EQ(Frames::getAccessory("7"), "");
    await(Frames::loadCache());
    EXPECT_EQ(Frames::getAccessory("7"), "http://h/a.json");
    EXPECT_EQ(Frames::getAccessory("8"), "http://h/b.png");

    accountChanged().publish();
    EXPECT_EQ(Frames::getAccessory("7"), "");
}

TEST(AvatarFrames, AskTheStoreOnceAndKeepNewerKnowledge)
{
    await(db().write([](Db& db) {
        db.insert(SessionEntity{.userId = "1", .sessionId = "p2p_1_7", .targetId = "7", .avatarAccessory = "stored"});
    }));
    const auto first = Frames::fetchAndCacheAccessory("7");
    // result is read without waiting: while the first lookup is under way, a second call for the
    // same user answers at once with an empty text.
    EXPECT_EQ(Frames::fetchAndCacheAccessory("7").result(), "");
    EXPECT_EQ(await(first), "stored");

    const auto overtaken = Frames::fetchAndCacheAccessory("9");
    // Set after the lookup began but before its answer is taken in, so the newer value has to win
    // over whatever the database says.
    Frames::setAccessory("9", "fresh");
    EXPECT_EQ(await(overtaken), "fresh");
}

TEST(BeautifulMarks, ComeFromTheFriendRowThenTheUserRow)
{
    // A mark equal to the user's own id counts as none. User 8 therefore passes over the friend
    // row and gets 888 from the user row, and user 9 ends with an empty mark. User 7 shows that a
    // real mark in the friend row hides the one in the user row.
    await(db().write([](Db& db) {
        db.insert(FriendEntity{.userId = "1", .friendId = "7", .beautifulMark = "777"});
        db.insert(FriendEntity{.userId = "1", .friendId = "8", .beautifulMark = "8"});
        db.insert(UserEntity{.userId = "7", .beautifulMark = "stale"});
        db.insert(UserEntity{.userId = "8", .beautifulMark = "888"});
        db.insert(UserEntity{.userId = "9", .beautifulMark = "9"});
    }));
    for (const auto& [user, mark] : {std::pair{"7", "777"}, {"8", "888"}, {"9", ""}, {"10", ""}}) {
        EXPECT_EQ(await(BeautifulMarkResolver::lookup("1", user)), mark);
        // peek does not wait, so it relies on the lookup just before it, which keeps empty answers
        // as well.
        EXPECT_EQ(BeautifulMarkResolver::peek(user), mark);
    }
}

} // namespace
} // namespace ondrel
