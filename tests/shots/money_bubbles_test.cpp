/*
 * Shots red packets and transfers as chat bubbles, then opens a packet and loses the race for it,
 * and shots a packet with its own cover. Messages are sent through the server's world with JSON
 * content, while the packet's detail and claim are answered by faults. Bubble and detail are
 * therefore separate data, and the tests repeat the remark and cover in both to keep them in step.
 */
#include "devserver/demo/demo.h"
#include "devserver/files.h"
#include "devserver/world/world.h"
#include "shared/navigation/router.h"
#include "shared/providers/shell_providers.h"
#include "shots/shots.h"

namespace ondrel::test {

namespace {

using devserver::demo::me;
using devserver::demo::su;

// Encodes a message's fields as the JSON text that send() carries as its content.
QString content(const QJsonObject& object)
{
    return Json(object).encode();
}

// Builds the detail of a packet that can still be claimed, then lays the changes over it. A key in
// changes replaces the default or is added, and the rest stay: with remainingCount 0 the
// remainingAmount is still "8.88" unless it is changed too.
QJsonObject packet(const QString& id, const QJsonObject& changes = {})
{
    QJsonObject detail{{"id", id},
                       {"senderId", QString::number(su)},
                       {"scene", 1},
                       {"kind", 2},
                       {"totalAmount", "8.88"},
                       {"totalCount", 1},
                       {"remainingAmount", "8.88"},
                       {"remainingCount", 1},
                       {"remark", "恭喜发财，大吉大利"},
                       {"status", "AVAILABLE"},
                       {"canClaim", true}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        detail[it.key()] = *it;
    return detail;
}

} // namespace

TEST_P(Shots, MoneyBubbles)
{
    launchSignedIn(GetParam());
    auto& world = server.state<devserver::World>();
    const QString chat = devserver::World::chatOf(me, su);
    const QString mine = QString::number(me), hers = QString::number(su);
    // Messages marked 25 carry a packetId and those marked 27 a transferId. The fields differ from
    // one to the next, so that each bubble shows another state: claimed, a long remark, sent,
    // received, receipt.
    world.send(me, chat, {content({{"packetId", "s2"}, {"remark", "生日快乐！"}, {"status", "CLAIMED"}}), 25});
    world.send(su, chat,
               {content({{"packetId", "s3"},
                         {"remark", "一份很长很长的祝福，愿你新的一年万事如意、步步高升"},
                         {"isClaimed", true}}),
                25});
    world.send(me, chat,
               {content({{"transferId", "f1"},
                         {"senderId", mine},
                         {"receiverId", hers},
                         {"receiverName", "苏晚晴"},
                         {"amount", "520.00"},
                         {"remark", ""}}),
                27});
    world.send(su, chat,
               {content({{"transferId", "f2"},
                         {"senderId", hers},
                         {"receiverId", mine},
                         {"amount", "66.00"},
                         {"remark", "上次的饭钱"}}),
                27});
    // A receipt is sent by the one who took the money, so here the sender of the message is the
    // receiver of the transfer.
    world.send(me, chat,
               {content({{"transferId", "f3"},
                         {"senderId", hers},
                         {"receiverId", mine},
                         {"amount", "12.50"},
                         {"remark", "已收款"},
                         {"isClaimed", true},
                         {"status", "CLAIMED"},
                         {"isReceipt", true}}),
                27});
    // Sent last, so it is the newest bubble and in view when the chat opens.
    world.send(su, chat, {content({{"packetId", "s1"}, {"kind", 2}, {"remark", "恭喜发财，大吉大利"}}), 25});
    // The desktop shows a chat by selecting it beside the list; elsewhere it is a page of its own.
    if (ResponsiveUtil::isDesktop())
        selectedSessionIdProvider().set(chat);
    else
        routerProvider().push(Path("/chat").with("id", chat));
    ASSERT_TRUE(sees("恭喜发财，大吉大利"));
    shot("money-bubbles");
    wheel(find("消息列表").area.center(), 3);
    shot("money-bubbles-earlier");
    // Ten steps down more than undo the three up, so the newest packet is in view to be clicked.
    wheel(find("消息列表").area.center(), -10);

    // The detail has to be ready before the click, as the server's world knows only the message.
    server.faults().answer("/redPacket/s1", packet("s1"));
    click("恭喜发财，大吉大利");
    ASSERT_TRUE(sees("開"));
    shot("red-packet-open");

    server.faults().stall("/redPacket/s1/claim");
    click("開");
    // The claim is now held on the server, so the shot catches the packet while it is opening.
    WAIT_FOR(server.faults().stalledCount() == 1);
    shot("red-packet-opening");
    // Both answers change while the claim is held. Once released, the claim is refused and the
    // detail reads as exhausted, which is how a packet looks that others emptied first.
    server.faults().answer("/redPacket/s1", packet("s1", {{"status", "EXHAUSTED"}, {"remainingCount", 0}}));
    server.faults().fail("/redPacket/s1/claim", "手慢了，红包派完了");
    server.faults().release();
    ASSERT_TRUE(sees("查看领取详情 >"));
    shot("red-packet-spent");
}

TEST_P(Shots, RedPacketWithCover)
{
    launchSignedIn(GetParam());
    // Paints the cover in code: a gradient from top to bottom and a disc of radius 34 around (232,
    // 250). The disc spans x from 198 to 266 and so stays within the width of 290.
    const QString cover = devserver::publishPicture(server, "cover.png", [] {
        QImage picture(290, 420, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient sky(0, 0, 0, 420);
        sky.setStops({{0, QColor(0xFF, 0x9A, 0x6B)}, {0.6, QColor(0xC8, 0x3A, 0x52)}, {1, QColor(0x4A, 0x1E, 0x48)}});
        painter.fillRect(picture.rect(), sky);
        painter.setBrush(QColor(0xFF, 0xE0, 0x8A));
        // Without this the disc would get the painter's default outline.
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPoint(232, 250), 34, 34);
        return picture;
    });
    auto& world = server.state<devserver::World>();
    const QString chat = devserver::World::chatOf(me, su);
    world.send(su, chat, {content({{"packetId", "c1"}, {"coverUrl", cover}, {"remark", "晚霞送给你"}}), 25});
    if (ResponsiveUtil::isDesktop())
        selectedSessionIdProvider().set(chat);
    else
        routerProvider().push(Path("/chat").with("id", chat));
    ASSERT_TRUE(sees("晚霞送给你"));
    // The opened packet takes its look from the detail, so cover and remark are given here again.
    server.faults().answer("/redPacket/c1", packet("c1", {{"coverUrl", cover}, {"remark", "晚霞送给你"}}));
    click("晚霞送给你");
    ASSERT_TRUE(sees("開"));
    shot("red-packet-cover");
}

} // namespace ondrel::test
