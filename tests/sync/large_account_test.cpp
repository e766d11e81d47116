#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/group_member_store.h"
#include "core/database/session_store.h"
#include "services/message/message_providers.h"
#include "support/world_test.h"

#include <ctime>

namespace ondrel::test {
namespace {

using devserver::Response;
using devserver::World;
using std::chrono::milliseconds;

constexpr int conversationCount = 2'000, friendCount = 5'000, memberCount = 10'000;
constexpr devserver::UserId firstStranger = 20'000;
const QString owner = "10001";

/// The longest stretch in which the UI thread worked without a turn of its event loop. It counts the thread's own
/// processor time, so a busy machine does not add to it.
class StallMeter {
public:
    StallMeter() { m_tick.every(1ms); }

    milliseconds longest() const { return m_longest; }

private:
    static milliseconds worked()
    {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return std::chrono::seconds(time.tv_sec) + milliseconds(time.tv_nsec / 1'000'000);
    }

    milliseconds m_lastTick = worked();
    milliseconds m_longest{};
    Timer m_tick{[this] {
        const milliseconds now = worked();
        m_longest = std::max(m_longest, now - std::exchange(m_lastTick, now));
    }};
};

class LargeAccount : public WorldTest {
protected:
    /// The answers are made beforehand, because the devserver shares the thread that is measured.
    LargeAccount()
    {
        const QString picture = server.accounts().at(peer).headImage();
        const auto people = [&](int count) {
            QJsonArray list;
            for (qint64 id = firstStranger; id < firstStranger + count; ++id)
                list.append(
                    QJsonObject{{"id", id}, {"nickName", "用户" + QString::number(id)}, {"headImage", picture}});
            return list;
        };
        world.createGroup("大群", me, {peer}, 7);
        QJsonArray sessions{QJsonObject{{"sessionId", "group_7"}, {"sessionType", 2}, {"isTop", true}}};
        for (int index = 1; index < conversationCount; ++index)
            sessions.append(QJsonObject{{"sessionId", World::chatOf(me, firstStranger + index)},
                                        {"name", "朋友"},
                                        {"headImage", picture},
                                        {"lastMessage", "你好"},
                                        {"lastMessageTime", nowMs() - index}});
        server.faults().respond("/home/bootstrap", Response::ok(QJsonObject{{"sessions", sessions}}));
        server.faults().respond("/friend/bootstrap", Response::ok(QJsonObject{{"friends", people(friendCount)}}));
        server.faults().respond("/group/members/7", Response::ok(people(memberCount)));
        server.faults().answer("/message/history-with-sender", QJsonObject());
    }

    Task<> pushMessages(int count, int chats)
    {
        for (int index = 0; index < count; ++index) {
            server.sockets().push(me, SocketCommand::PrivateMessage,
                                  QJsonObject{{"id", server.nextId()},
                                              {"seqNo", index + 1},
                                              {"sendId", firstStranger + 1 + index % chats},
                                              {"content", QString::number(index)},
                                              {"sendTime", nowMs()}});
            if (index % 20 == 0)
                co_await delay(10ms);
        }
    }
};

TEST_F(LargeAccount, NeitherTheFirstSignInNorAFloodOfMessagesStallsTheWindow)
{
    server.faults().stall("/home/bootstrap", 1);
    launchSignedIn();
    WAIT_FOR(server.faults().stalledCount() == 1);
    const StallMeter meter;
    server.faults().release();
    waitUntilSynced();
    WAIT_FOR(sessionsWithDetailStreamProvider()->get().size() == sessionLimitProvider().get());

    constexpr int pushes = 2'000, chats = 100;
    await(pushMessages(pushes, chats));
    WAIT_FOR(totalUnreadCountProvider().get() == pushes);
    EXPECT_LT(meter.longest().count(), 250);

    EXPECT_EQ(await(db().read(store::getAllSessions, owner)).size(), conversationCount);
    EXPECT_EQ(await(db().read(store::getAllFriends, owner)).size(), friendCount);
    EXPECT_EQ(await(db().read(store::getGroupMemberCount, owner, "7")), memberCount);
    const QString last = World::chatOf(me, firstStranger + chats);
    EXPECT_EQ(session(last).lastMessage, QString::number(pushes - 1));
    EXPECT_EQ(messages(last).size(), pushes / chats);
}

} // namespace
} // namespace ondrel::test
