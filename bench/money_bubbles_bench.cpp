/*
 * Measures what marking a red packet as claimed costs while a chat full of money messages is open.
 * The messages are stored first, then the chat is selected and left to settle, so loading and
 * first layout stay out of the figures. Marks then go straight to the shared status manager, by
 * turns for a recent packet and for one that is not in the chat, and the work of each is timed on
 * its own.
 */
#include "chat_watch.h"
#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "history.h"
#include "report.h"
#include "services/money/fund_status_manager.h"
#include "shared/providers/shell_providers.h"
#include "stall_meter.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

class MoneyBubbles : public WorldTest {};

/// Red packets and transfers by turns, the newest last, none of them claimed.
QList<MessageEntity> moneyMessages(qint64 peer, int count)
{
    QList<MessageEntity> messages;
    const QString other = QString::number(peer);
    for (int number = 1; number <= count; ++number) {
        // Even numbers are packets and multiples of three are the account's own, so both kinds
        // come from both sides within six messages: 6 is an own packet, 3 an own transfer.
        const bool isPacket = number % 2 == 0;
        const bool isSelf = number % 3 == 0;
        const qint64 time = 1'700'000'000'000 + number * 20'000;
        const QJsonObject content =
            isPacket ? QJsonObject{{"packetId", QString("b%1").arg(number)}, {"kind", 2}, {"remark", "恭喜发财"}}
                     : QJsonObject{{"transferId", QString("t%1").arg(number)}, {"amount", "8.80"}, {"remark", ""}};
        messages.append({.userId = History::owner,
                         .messageId = QString::number(20'000'000 + number),
                         .sessionId = History::chatWith(peer),
                         .sendId = isSelf ? History::owner : other,
                         .recvId = isSelf ? other : History::owner,
                         .type = isPacket ? "red_packet" : "transfer",
                         .content = Json(content).encode(),
                         .timestamp = time,
                         .isRead = true,
                         .isSelf = isSelf,
                         .status = MessageStatus::sent,
                         .messageType = isPacket ? 25 : 27,
                         .sendTime = time,
                         .seqNo = number});
    }
    return messages;
}

// A claim marked anywhere redraws the bubbles of that packet only: the chat is neither laid out nor painted whole.
TEST_F(MoneyBubbles, RegistryChangeRepaints)
{
    // Both sizes are even, so the newest message is a packet; the choice of packets to mark below
    // relies on that.
    const int count = sized(600, 60);
    launchSynced();
    await(db().write(store::saveMessages, moneyMessages(peer, count), store::SaveOptions{.isHistorySync = true}));
    bool opened = false;
    // Set up before the chat is selected, so that its opening cannot be missed.
    const ChatWatch watch(History::chatWith(peer), [&] { opened = true; });
    selectedSessionIdProvider().set(History::chatWith(peer));
    ASSERT_TRUE(eventually([&] { return opened; }));
    settle();

    QList<double> marks;
    // Even rounds step back through the four newest packets: b600, b598, b596, b594, then b600
    // again at round 8. Odd rounds use numbers from 1,000,001 up, far beyond the stored ones.
    for (int round = 0; round < sized(40, 4); ++round) {
        // The newest packets are on screen; every other mark names one that no bubble shows.
        const int number = round % 2 == 0 ? count - 2 * (round / 2 % 4) : 1'000'000 + round;
        const double before = workedMs();
        FundStatusManager::instance().markRedPacketClaimed(QString("b%1").arg(number));
        // Runs inside the measured span, because repaints that the mark requests are carried out
        // by the event loop, not by the call itself.
        processEvents();
        marks.append(workedMs() - before);
    }
    // Half of the marks name an absent packet, so a median could rest on those alone; the 90th
    // percentile looks at the costlier end.
    report({"money_bubbles_mark", percentile(marks, 0.9) / frameMs, 1, "frames",
            QString::asprintf("%.2f ms (90th percentile) with %d money messages", percentile(marks, 0.9), count)});
}

} // namespace
} // namespace ondrel::test
