/*
 * Checks the store's rules for data kept per account: caches, sync cursors, recorded events and
 * the user rows themselves. Each test does its work inside one write on the database and tells
 * accounts apart by short user ids.
 */
#include "core/database/app_database.h"
#include "core/database/cache_store.h"
#include "core/database/sync_store.h"
#include "core/database/user_store.h"
#include "support/test.h"

namespace ondrel {
namespace {

using namespace store;

TEST(AccountData, CachesCursorsAndEventsBelongToOneAccount)
{
    test::await(db().write([](Db& db) {
        saveGeneralCache(db, "1", CacheKey::topMessage("7"), "{}");
        saveGeneralCache(db, "1", CacheKey::topMessage("7"), "");
        saveGroupNoticeCache(db, "1", "7", "[]");
        // The second save replaced the first, and an empty string counts as a stored value, not as
        // a missing one. The literal key also pins down what CacheKey::topMessage("7") produces.
        EXPECT_EQ(getGeneralCache(db, "1", "top_msg_7"), "");
        EXPECT_EQ(getGroupNoticeCache(db, "1", "7"), "[]");
        // Passes only if both lookups for the other account find nothing.
        EXPECT_FALSE(getGeneralCache(db, "2", "top_msg_7") || getGroupNoticeCache(db, "2", "7"));

        updateSyncCursor(db, "1", {.sessionSinceTime = 5, .friendSinceTime = 6});
        // An update touches only the fields it names. The 0 is such a value and replaces 5, the
        // friend time is left out and stays 6, and the group version becomes 7.
        updateSyncCursor(db, "1", {.sessionSinceTime = 0, .groupSinceVersion = 7});
        const SyncCursorEntity cursor = getSyncCursor(db, "1").value();
        EXPECT_EQ(std::tuple(cursor.sessionSinceTime, cursor.friendSinceTime, cursor.groupSinceVersion),
                  std::tuple(0, 6, 7));
        EXPECT_FALSE(getSyncCursor(db, "2"));

        EXPECT_TRUE(recordUserEvent(db, {.userId = "1", .eventId = "e"}));
        // The same event is new only once per account, and the result tells the caller whether it
        // was.
        EXPECT_FALSE(recordUserEvent(db, {.userId = "1", .eventId = "e"}));
        EXPECT_TRUE(recordUserEvent(db, {.userId = "2", .eventId = "e"}));
    }));
}

TEST(AccountData, AUserIsSavedByUserIdWhateverTheRowId)
{
    test::await(db().write([](Db& db) {
        saveUser(db, {.userId = "7", .nickname = "Li", .signature = "hello"});
        // Carries the row id of user 7 under the user id 8. The save must go by the user id and
        // leave user 7 alone.
        saveUser(db, {.id = getUser(db, "7").value().id, .userId = "8", .nickname = "Wu"});
        // No signature is given here, so the stored one has to survive while the nickname changes.
        saveUser(db, {.userId = "7", .nickname = "Li Si"});
        const UserEntity user = getUser(db, "7").value();
        EXPECT_EQ(std::tuple(user.nickname, user.signature), std::tuple("Li Si", "hello"));
        EXPECT_EQ(getUser(db, "8").value().nickname, "Wu");
    }));
}

} // namespace
} // namespace ondrel
