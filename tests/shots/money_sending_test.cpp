/*
 * Walks through sending a red packet and a transfer, to a group and to a friend, and photographs
 * the forms on the way. Both pages get their recipient from the JSON built by hikers() or
 * withSu(). The red packet is really sent to the development server, while the transfer stops at
 * the filled form.
 */
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "devserver/pictures.h"
#include "devserver/world/world.h"
#include "services/people/group_members.h"
#include "shots/shots.h"
#include "support/test.h"

namespace ondrel::test {

namespace {

// The session id and the target id come from the same number, one with the prefix and one without,
// so the two have to change together.
QJsonObject hikers()
{
    const QString id = QString::number(devserver::demo::hikersGroup);
    return {{"sessionId", "group_" + id}, {"isGroup", true}, {"targetId", id}, {"groupMemberCount", 6}};
}

// A private chat's session id is worked out from both members, so it needs the signed-in account
// as well as the friend.
QJsonObject withSu()
{
    using namespace devserver::demo;
    return {{"sessionId", devserver::World::chatOf(me, su)}, {"isGroup", false}, {"targetId", QString::number(su)}};
}

} // namespace

TEST_P(Shots, MoneySendRedPacket)
{
    launchSignedIn(GetParam());
    routerProvider().push("/send_red_packet", Json(hikers()));
    ASSERT_TRUE(sees("发群红包"));
    fill("0.00", "88.88");
    shot("money-send-red-packet-lucky");

    const QString picture = homeDir() + "/cover.png";
    // The file chooser is given a real file, painted here first.
    ASSERT_TRUE(devserver::paintQrCode("封面").save(picture));
    click("红包封面");
    chooseFiles({picture});
    ASSERT_TRUE(sees("已设置"));
    click("普通红包");
    fill("0.00", "10");
    // The amount is per share in this mode: 10 for each of the 6 members in hikers() makes 60.00.
    // Waiting for the upload message to go keeps it out of the picture.
    ASSERT_TRUE(sees("¥60.00") && seesNo("封面上传成功"));
    shot("money-send-red-packet-normal");

    click("发红包");
    ASSERT_TRUE(sees("请输入支付密码"));
    shot("money-send-red-packet-keypad");
    // Typing the password is enough to send the packet, with no button after it, so the stall has
    // to be in place first.
    server.faults().stall("/redPacket/send", 1);
    type(devserver::demo::payPassword);
    WAIT_FOR(server.faults().stalledCount("/redPacket/send") == 1);
    shot("money-send-red-packet-sending");
    server.faults().release();
    ASSERT_TRUE(sees("红包发送成功"));

    routerProvider().push("/send_red_packet", Json(withSu()));
    ASSERT_TRUE(sees("单份上限为 200.00 元"));
    shot("money-send-red-packet-private");
}

TEST_P(Shots, MoneySendTransfer)
{
    launchSignedIn(GetParam());
    // The page names a friend by the stored friend row.
    const QString me = QString::number(devserver::demo::me), su = QString::number(devserver::demo::su);
    WAIT_FOR(await(db().read(store::getFriend, me, su)).has_value());
    routerProvider().push("/send_transfer", Json(withSu()));
    ASSERT_TRUE(sees(server.accounts().at(devserver::demo::su).nickName()) && sees("ID: *"));
    fill("0.00", "52");
    shot("money-send-transfer-private");

    // Fetches the members before the page opens, so that the picker has people to offer.
    await(members().download(QString::number(devserver::demo::hikersGroup)));
    routerProvider().push("/send_transfer", Json(hikers()));
    ASSERT_TRUE(sees("选择群成员"));
    shot("money-send-transfer-group");
    click("收款人");
    ASSERT_TRUE(sees("选择收款人"));
    settle();
    shot("money-send-transfer-picker");
    fill("搜索群成员", "没有这个人");
    ASSERT_TRUE(sees("未找到可转账成员"));
    shot("money-send-transfer-picker-empty");
    // Clearing the search brings the members back; the next click needs one of them in the list.
    fill("搜索群成员", "");
    const QString chen = server.accounts().at(devserver::demo::chen).nickName();
    click(chen);
    // The name is visible in the picker too, so only together with the closed picker does it show
    // that the choice reached the form.
    ASSERT_TRUE(seesNo("选择收款人") && sees(chen));
    shot("money-send-transfer-group-picked");
}

} // namespace ondrel::test
