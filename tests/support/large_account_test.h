/*
 * Gives the account a long chat list, many friends and a large group. The constructor takes their
 * sizes and registers the finished answers with the devserver; `pushMessages` then sends private
 * messages from the same numbered strangers while a test runs.
 */
#pragma once

#include "support/world_test.h"

namespace ondrel::test {

/// The account `me` with the group 7 and many chats, whose peers are numbered from `firstStranger + 1`.
class LargeAccountTest : public WorldTest {
protected:
    static constexpr devserver::UserId firstStranger = 20'000;

    /// The answers are made beforehand, because the devserver shares the thread that is measured.
    LargeAccountTest(int conversationCount, int friendCount, int memberCount)
    {
        using devserver::Response;
        using devserver::World;
        const QString picture = server.accounts().at(peer).headImage();
        // Counts from `firstStranger` itself: 3 gives 20000, 20001 and 20002. Friends and group
        // members are thus the same people as far as both lists reach.
        const auto people = [&](int count) {
            QJsonArray list;
            for (qint64 id = firstStranger; id < firstStranger + count; ++id)
                list.append(
                    QJsonObject{{"id", id}, {"nickName", "用户" + QString::number(id)}, {"headImage", picture}});
            return list;
        };
        world.createGroup("大群", me, {peer}, 7);
        QJsonArray sessions{QJsonObject{{"sessionId", "group_7"}, {"sessionType", 2}, {"isTop", true}}};
        // Starts at 1 because the group is the first conversation: a count of 100 gives the group
        // and the chats with 20001 to 20099. Each chat is a millisecond older than the one before,
        // so the list is already sorted newest first.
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

    // `chats` must be at least 1, and below the conversation count if the messages are to fall
    // into listed chats. With 3 chats the senders are 20001, 20002, 20003, then 20001 again.
    Task<> pushMessages(int count, int chats)
    {
        for (int index = 0; index < count; ++index) {
            server.sockets().push(me, SocketCommand::PrivateMessage,
                                  QJsonObject{{"id", server.nextId()},
                                              {"seqNo", index + 1},
                                              {"sendId", firstStranger + 1 + index % chats},
                                              {"content", QString::number(index)},
                                              {"sendTime", nowMs()}});
            // Pauses after messages 0, 20, 40 and so on, so that the client, which shares the
            // thread, gets to work between the batches.
            if (index % 20 == 0)
                co_await delay(10ms);
        }
    }
};

} // namespace ondrel::test
