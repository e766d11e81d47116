/*
 * Signs in to an account with 2,000 conversations, 5,000 friends and a group of 10,000 members,
 * then floods it with 2,000 messages. The checks read the store for whole counts and the providers
 * for what the client shows.
 */
#include "support/large_account_test.h"

#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/group_member_store.h"
#include "core/database/session_store.h"
#include "services/message/message_providers.h"

namespace ondrel::test {
namespace {

using devserver::World;

constexpr int conversationCount = 2'000, friendCount = 5'000, memberCount = 10'000;
const QString owner = "10001";

class LargeAccount : public LargeAccountTest {
protected:
    LargeAccount() : LargeAccountTest(conversationCount, friendCount, memberCount) {}
};

TEST_F(LargeAccount, TheFirstSignInAndAFloodOfMessagesArriveWhole)
{
    server.faults().stall("/home/bootstrap", 1);
    launchSignedIn();
    WAIT_FOR(server.faults().stalledCount() == 1);
    server.faults().release();
    waitUntilSynced();
    // The list shows no more rows than its limit, so all 2,000 conversations are counted in the
    // store further down.
    WAIT_FOR(sessionsWithDetailStreamProvider()->get().size() == sessionLimitProvider().get());

    constexpr int pushes = 2'000, chats = 100;
    await(pushMessages(pushes, chats));
    WAIT_FOR(totalUnreadCountProvider().get() == pushes);

    EXPECT_EQ(await(db().read(store::getAllSessions, owner)).size(), conversationCount);
    EXPECT_EQ(await(db().read(store::getAllFriends, owner)).size(), friendCount);
    EXPECT_EQ(await(db().read(store::getGroupMemberCount, owner, "7")), memberCount);
    // The 2,000 pushes over 100 chats make 20 each; counted from 0, the last one carries "1999".
    const QString last = World::chatOf(me, firstStranger + chats);
    EXPECT_EQ(session(last).lastMessage, QString::number(pushes - 1));
    EXPECT_EQ(messages(last).size(), pushes / chats);
}

} // namespace
} // namespace ondrel::test
