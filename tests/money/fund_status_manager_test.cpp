/*
 * Drives the shared FundStatusManager through loading, marking and switching accounts, then reads
 * the cache rows to see what was persisted. Claims are kept per account as a JSON array of ids,
 * one row for packets and one for transfers. Since the manager is a single instance, init()
 * decides whose claims it answers for, and much of the checking concerns calls made before or
 * during that load.
 */
#include "core/database/app_database.h"
#include "core/database/cache_store.h"
#include "core/database/message_store.h"
#include "services/money/fund_status_manager.h"
#include "support/test.h"

namespace ondrel {
namespace {

using test::await;

void storePackets(const QString& owner, const QString& text)
{
    await(db().write(store::saveGeneralCache, owner, CacheKey::claimedPackets, text));
}

QString stored(const QString& owner, const char* key = CacheKey::claimedPackets)
{
    // "none" tells a missing row from a stored empty list.
    return await(db().read(store::getGeneralCache, owner, key)).value_or("none");
}

TEST(FundStatus, AClaimMadeBeforeTheListsHaveLoadedKeepsTheStoredOnes)
{
    // One id is a number and one a string: both must be found by their text, and the row is
    // written back as strings only.
    storePackets("1", R"([1,"2"])");
    auto& funds = FundStatusManager::instance();
    // Left unawaited so that the claims below arrive while the lists are still loading.
    const Task<> loading = funds.init("1");
    funds.markRedPacketClaimed("3");
    funds.markRedPacketClaimed("3");
    funds.markRedPacketClaimed("");
    // Three calls raise the version once, as the repeat and the empty id change nothing. The
    // finished load raises it to 2.
    EXPECT_EQ(funds.version().get(), 1);
    await(loading);

    for (const char* id : {"1", "2", "3"})
        EXPECT_TRUE(funds.isRedPacketClaimed(id)) << id;
    EXPECT_FALSE(funds.isRedPacketClaimed(""));
    EXPECT_FALSE(funds.isTransferClaimed("3"));
    EXPECT_EQ(funds.version().get(), 2);
    EXPECT_EQ(stored("1"), R"(["1","2","3"])");
}

TEST(FundStatus, AccountsNeverMix)
{
    storePackets("1", R"(["a"])");
    // Unreadable text counts as an empty list, so the claim of "d" below leaves just that id.
    storePackets("2", "{broken");
    auto& funds = FundStatusManager::instance();
    funds.init("1");
    funds.markRedPacketClaimed("b");
    const Task<> second = funds.init("2");
    // Published while account 2 loads, this id must end up in neither row.
    db().events().packetClaimed.publish("from a page of the first");
    await(second);
    // Naming account 1 writes to its row, though account 2 is current and must not see "c".
    funds.markRedPacketClaimed("c", "1");
    funds.markRedPacketClaimed("d");

    for (const char* id : {"a", "b", "c"})
        EXPECT_FALSE(funds.isRedPacketClaimed(id)) << id;
    EXPECT_EQ(stored("1"), R"(["a","b","c"])");
    EXPECT_EQ(stored("2"), R"(["d"])");
}

TEST(FundStatus, ClaimsReachTheStoredMessagesAndComeBackFromThem)
{
    await(db().write(store::saveMessage, MessageEntity{.userId = "1",
                                                       .messageId = "m1",
                                                       .sessionId = "p2p_1_2",
                                                       .sendId = "2",
                                                       .recvId = "1",
                                                       .type = "25",
                                                       .content = R"({"packetId":"77"})",
                                                       .timestamp = nowMs(),
                                                       .status = MessageStatus::sent,
                                                       .messageType = 25}));
    auto& funds = FundStatusManager::instance();
    funds.markRedPacketClaimed("77");
    EXPECT_TRUE(funds.isRedPacketClaimed("77"));
    await(funds.init("1"));
    // init() has dropped the mark from memory, so what follows can come from the saved message
    // alone.
    EXPECT_FALSE(funds.isRedPacketClaimed("77"));

    // The page itself is ignored. Reading it restores the claim, possibly a little later, hence
    // the wait, and the packet row stays missing.
    await(db().read(store::getMessagePage, "1", "p2p_1_2", 20));
    WAIT_FOR(funds.isRedPacketClaimed("77"));
    EXPECT_EQ(stored("1"), "none");

    funds.markTransferClaimed("8");
    EXPECT_EQ(stored("1", CacheKey::claimedTransfers), R"(["8"])");
}

} // namespace
} // namespace ondrel
