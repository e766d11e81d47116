/*
 * Drives the group pages through the real window against the test server: creating a group, its QR
 * card, applying to join, and editing. The fixture sets up one group that the user owns and one
 * that the user is outside of. The tests click and type, then compare the request sent, the
 * server's world and the rows in the local database. Much of this arrives after the click, so they
 * wait for a visible text, a route or a request count before they read the result. Two plain tests
 * check the card message and the form rules without a window.
 */
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/group_store.h"
#include "core/database/session_store.h"
#include "core/media/qr_code.h"
#include "core/network/app_env.h"
#include "devserver/pictures.h"
#include "features/group/group_card_rules.h"
#include "features/group/group_card_share.h"
#include "features/message/conversations/session_list_view.h"
#include "services/account/account_providers.h"
#include "shared/kit/layout.h"
#include "shared/providers/shell_providers.h"
#include "support/world_test.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QStandardPaths>

namespace ondrel::test {
namespace {

using devserver::UserId;

// The tests also spell these ids out, as in "group_20001" or "ID: 20088", so a change here has to
// be made there too.
constexpr qint64 hikers = 20001;
constexpr qint64 outside = 20088;

class GroupCreate : public WorldTest {
protected:
    GroupCreate()
    {
        // The user owns the first group and has no part in the second, whose owner and one member
        // make the "2人" on its page. With isApply true an application waits for approval; one test
        // turns it off.
        world.createGroup("周末爬山小分队", me, {peer, me + 2}, hikers);
        devserver::Group& cyclists = world.createGroup("湖畔摄影同好会", me + 3, {me + 4}, outside);
        cyclists.fields["isApply"] = true;
        cyclists.fields["notice"] = "每周日早上 8 点集合";
    }

    /// A picture to pick as an avatar.
    static QString picture()
    {
        const QString file = homeDir() + "/avatar.png";
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(file));
        return file;
    }

    // Takes the bare id, such as "20001". Session rows are keyed differently, so storedSession()
    // converts the same bare id first.
    static std::optional<GroupSummaryEntity> storedGroup(const QString& groupId)
    {
        return await(db().read(store::getGroupSummary, currentUserId(), groupId));
    }
    static std::optional<SessionEntity> storedSession(const QString& groupId)
    {
        return await(db().read(store::getSession, currentUserId(), SessionIdUtil::ofGroup(groupId)));
    }

    /// The one group that `me` has created besides the fixture's.
    qint64 createdGroup() const
    {
        // Gives 0 when there is none yet, so callers check for that before they use the id as a
        // key.
        for (const auto& [id, group] : world.groups())
            if (id != hikers && id != outside && group.owner == me)
                return id;
        return 0;
    }

    static QStringList savedCards()
    {
        const QDir album(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
        QStringList paths;
        for (const QString& name : album.entryList({"ondrel_group_qrcode_*.png"}))
            paths.append(album.filePath(name));
        return paths;
    }

    // A picture that cannot be decoded gives an empty string, so the comparison with the link
    // fails with a readable message.
    static QString decoded(const QString& path) { return await(QrCode::decodeFile(path)).value_or(QString()); }
};

TEST_F(GroupCreate, CreatesWithAnAvatarOnceAndSendsTheOwnNamesAfter)
{
    launchSynced(narrowWindow);
    routerProvider().push("/create_group");
    ASSERT_TRUE(sees("创建翎群"));
    // Three spaces count as no name: the page refuses them itself, and the request count stays 0.
    fill("创建群聊名称（必填）", "   ");
    click("创建");
    ASSERT_TRUE(sees("请输入群聊名称"));
    EXPECT_EQ(server.requestCount("/group/create"), 0);

    click("设置群头像");
    chooseFiles({picture()});
    ASSERT_TRUE(sees("群头像上传成功"));
    fill("创建群聊名称（必填）", "  周五羽毛球  ");
    fill("输入群聊备注（选填）", " 球友 ");
    fill("输入我在本群的昵称（选填）", "老林");

    // A second click while the first creation runs creates nothing more.
    server.faults().stall("/group/create");
    // The point is looked up once and used for both clicks, so the second does not depend on
    // finding the caption again.
    const QPoint button = find("创建").area.center();
    clickAt(button);
    // The stalled request has reached the server but has no answer yet, so the second click surely
    // falls into the running creation.
    WAIT_FOR(server.faults().stalledCount("/group/create") == 1);
    clickAt(button);
    server.faults().release("/group/create");
    ASSERT_TRUE(sees("群聊创建成功！"));
    WAIT_FOR(location().startsWith("/chat"));
    EXPECT_EQ(server.requestCount("/group/create"), 1);

    const qint64 id = createdGroup();
    ASSERT_NE(id, 0);
    EXPECT_EQ(routerProvider().location(), Path("/chat").with("id", "group_" + QString::number(id)));
    const devserver::Request created = server.lastRequest("/group/create");
    EXPECT_EQ(created.body["name"].text(), "周五羽毛球");
    EXPECT_EQ(created.body["memberIds"].value(), QJsonArray{"10001"});
    const QString avatar = created.body["headImage"].text();
    EXPECT_TRUE(avatar.startsWith("http")) << avatar.toStdString();
    EXPECT_EQ(world.groups().at(id).fields["headImage"].toString(), avatar);

    // The remark and the own nickname are not part of the creation. They follow in a second
    // request, which needs the id that the first one gave.
    WAIT_FOR(server.requestCount("/group/modify") == 1);
    const devserver::Request named = server.lastRequest("/group/modify");
    EXPECT_EQ(named.body["id"].integer(), id);
    EXPECT_EQ(named.body["remarkGroupName"].text(), "球友");
    EXPECT_EQ(named.body["remarkNickName"].text(), "老林");
    // The second request may leave the name out, but if it carries one, it must be the unchanged
    // name.
    EXPECT_FALSE(named.body["name"].isPresent() && named.body["name"].text() != "周五羽毛球");
    // The remark belongs to this user's own view of the group, the nickname to the user's
    // membership, so the server keeps them in two places.
    EXPECT_EQ(world.home(me).groupFields[id]["remarkGroupName"].toString(), "球友");
    EXPECT_EQ(world.groups().at(id).members.at(me).fields["remarkNickName"].toString(), "老林");

    const QString groupId = QString::number(id);
    // The row arrives some time after the chat has opened. The first operand guards the second,
    // which reads through the optional.
    WAIT_FOR(storedGroup(groupId) && storedGroup(groupId)->remarkGroupName == "球友");
    EXPECT_EQ(storedGroup(groupId)->ownerId, currentUserId());
    EXPECT_EQ(storedGroup(groupId)->name, "周五羽毛球");
    ASSERT_TRUE(storedSession(groupId));
    // Only the beginning is compared, so the stored address may carry something after the uploaded
    // one.
    EXPECT_TRUE(storedSession(groupId)->avatar.startsWith(avatar)) << storedSession(groupId)->avatar.toStdString();
}

TEST_F(GroupCreate, OnTheDesktopAFailureKeepsTheFormAndAFailedRemarkStillOpensTheChat)
{
    launchSynced();
    click("添加");
    click("创建翎群");
    fill("创建群聊名称（必填）", "读书会");
    fill("输入群聊备注（选填）", "周末读书");

    // The final 1 limits the fault to one request, so the second click on the same, still filled
    // form succeeds.
    server.faults().fail("/group/create", "创建群聊数量已达上限", 500, 1);
    click("创建");
    ASSERT_TRUE(sees("创建失败: 创建群聊数量已达上限"));
    EXPECT_EQ(textOf("创建群聊名称（必填）"), "读书会");

    // Here the group already exists when the remark is refused, so the failure is reported and the
    // chat opens all the same.
    server.faults().fail("/group/modify", "备注含有敏感词", 500, 1);
    click("创建");
    ASSERT_TRUE(sees("修改失败: 备注含有敏感词"));
    const qint64 id = createdGroup();
    ASSERT_NE(id, 0);
    // On the desktop an open chat shows as the selected session on tab 0, not as a "/chat" route.
    EXPECT_EQ(selectedSessionIdProvider().get(), "group_" + QString::number(id));
    EXPECT_EQ(currentTabProvider().get(), 0);
    ASSERT_TRUE(seesNo("创建群聊名称（必填）"));
    // Without a picture none is sent, and the rows have none.
    EXPECT_FALSE(server.lastRequest("/group/create").body["headImage"].isPresent());
    const QString groupId = QString::number(id);
    WAIT_FOR(storedGroup(groupId));
    EXPECT_EQ(storedSession(groupId).value().avatar, world.groups().at(id).fields["headImage"].toString());
}

TEST_F(GroupCreate, ANewGroupStandsFirstInTheConversationListAlsoAfterTheSync)
{
    // Gives the list an older conversation with a message, which the new, still silent group has
    // to outrank.
    world.send(peer, chat, {"在吗"});
    launchSynced();
    ASSERT_TRUE(sees("在吗"));
    const auto order = [] {
        QStringList ids;
        for (const SessionWithDetail& item : descendantsOf<SessionListView>(mainWindow()).first()->items())
            ids.append(item.session.sessionId);
        return ids;
    };
    click("添加");
    click("创建翎群");
    fill("创建群聊名称（必填）", "读书会");
    // Counted before the click, so that the wait further down is for a sync that began later. The
    // order is checked before and after it, because synced data could move the new row.
    const qsizetype syncs = server.requestCount("/home/sync");
    click("创建");
    ASSERT_TRUE(sees("群聊创建成功！"));
    const QString created = "group_" + QString::number(createdGroup());
    // value(0) gives an empty string for an empty list, so the wait can begin before there are
    // rows.
    WAIT_FOR(order().value(0) == created) << order().join(", ").toStdString();
    WAIT_FOR(server.requestCount("/home/sync") > syncs);
    waitUntilSynced();
    EXPECT_EQ(order().value(0), created) << order().join(", ").toStdString();
}

TEST_F(GroupCreate, TheQrCardSavesAPictureThatReadsAsTheLinkOnce)
{
    // The page shows and copies this mark in place of the id, while the link in the QR code keeps
    // 20001.
    world.group(hikers).fields["beautifulMark"] = "888666";
    launchSynced(narrowWindow);
    // "0" does not cover the card; the next test shows that "false" does.
    routerProvider().push(Path("/group_qr").with("groupId", "group_20001").with("isAllowInvite", "0"));
    ASSERT_TRUE(sees("周末爬山小分队") && sees("ID:  888666") && sees("打开OndrelAPP，扫码加入群里"));
    click("复制群号");
    ASSERT_TRUE(sees("群号已复制"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "888666");

    const QString link = AppEnv::qrLinkUrl() + "/?scan=true&groupId=20001";
    EXPECT_TRUE(link.startsWith("http://") && link.contains(":8888/?")) << link.toStdString();
    const QPoint save = find("保存").area.center();
    // Two clicks in a row must leave one file. settle() gives a second save time to appear before
    // the files are counted again.
    clickAt(save);
    clickAt(save);
    ASSERT_TRUE(sees("二维码已保存至相册"));
    WAIT_FOR(savedCards().size() == 1);
    settle();
    EXPECT_EQ(savedCards().size(), 1);
    EXPECT_EQ(decoded(savedCards()[0]), link);
    // Three pixels a point, of the window less 150 points in height.
    EXPECT_EQ(QImageReader(savedCards()[0]).size(), QSize(3 * narrowWindow.width(), 3 * (narrowWindow.height() - 150)));

    // "分享" hands a group card to the forward selector, which sends it.
    click("分享");
    click(server.accounts().at(peer).nickName());
    click("发送");
    WAIT_FOR(server.requestCount("/message/send") == 1);
    // The content is JSON text inside the JSON body, so it is parsed once more. Type 6 is the
    // group card.
    const Json sent = server.lastRequest("/message/send").body;
    EXPECT_EQ(sent["type"].integer(), 6);
    EXPECT_EQ(Json::parse(sent["content"].text())["groupId"].integer(), hikers);
    WAIT_FOR(location() == "/group_qr");

    // On the desktop, saving asks for a file instead of writing to the album. Choosing none counts
    // as cancelling: the button works again and no success is reported.
    resizeWindow(wideWindow);
    WAIT_FOR(ResponsiveUtil::isDesktop());
    click("保存");
    chooseFiles({});
    WAIT_FOR(find("保存").widget->isEnabled());
    EXPECT_TRUE(seesNo("二维码已成功保存"));
    click("保存");
    const QString chosen = homeDir() + "/card.png";
    chooseFiles({chosen});
    ASSERT_TRUE(sees("二维码已成功保存"));
    EXPECT_EQ(decoded(chosen), link);
}

TEST_F(GroupCreate, TheQrCardIsCoveredOnlyForFalseAndShowsDefaultsWhenTheGroupCannotLoad)
{
    launchSynced(narrowWindow);
    routerProvider().push(Path("/group_qr").with("id", hikers).with("isAllowInvite", "false"));
    ASSERT_TRUE(sees("该群不允许成员邀请加群") && sees("ID:  20001"));
    EXPECT_FALSE(isShown("保存") || isShown("分享") || isShown("打开OndrelAPP，扫码加入群里"));

    // With the group not loaded, the page falls back to the id from the route without its prefix
    // and to the name "群聊", and the card can still be saved.
    server.faults().fail("/group/find", "群聊不存在", 500, 1);
    routerProvider().push(Path("/group_qr").with("id", "group_404"));
    ASSERT_TRUE(sees("ID:  404") && sees("群聊") && sees("保存"));
    EXPECT_FALSE(isShown("该群不允许成员邀请加群"));
}

TEST(GroupCard, SharesTheBareIdTheThumbnailAndTheFallbacks)
{
    // The first case strips the prefix, writes the id as a number and prefers the thumbnail to the
    // big picture. The second keeps "abc" as a string and falls back to groupName and headImage.
    // The third has no data at all and gets the default name and an empty picture.
    const struct {
        QString id;
        QJsonObject group;
        QString content;
    } cases[] = {
        {"group_123",
         {{"name", "读书会"}, {"headImage", "http://a/big.png"}, {"headImageThumb", "http://a/s.png"}},
         R"({"groupId":123,"groupName":"读书会","headImage":"http://a/s.png"})"},
        {"abc",
         {{"groupName", "别名"}, {"headImage", "http://a/big.png"}},
         R"({"groupId":"abc","groupName":"别名","headImage":"http://a/big.png"})"},
        {"7", {}, R"({"groupId":7,"groupName":"群聊","headImage":""})"},
    };
    for (const auto& each : cases) {
        const MessageEntity card = groupCardMessage(each.id, Json(each.group));
        // Compared as text, so the order of the keys counts as well.
        EXPECT_EQ(card.content, each.content);
        EXPECT_EQ(card.sessionId, "group_" + SessionIdUtil::bareGroupId(each.id));
        EXPECT_EQ(card.messageType, 6);
        EXPECT_EQ(card.type, "GROUP_CARD");
    }
}

TEST(GroupForms, RefuseAnEmptyNameAndTextsBeyondTwentyUnits)
{
    const QString twenty = QString(20, u'山');
    // The limit counts UTF-16 units. Each emoji takes two, so 11 of them make 22 and are refused,
    // while 20 single-unit characters just pass.
    const QString emoji = QString("😀").repeated(11);
    // Each refused row breaks one rule only, so the message shows which field was caught.
    const struct {
        QString name, remark, nickname;
        std::optional<QString> refusal;
    } cases[] = {
        {twenty, twenty, twenty, std::nullopt},
        {"", "备注", "", "请输入群聊名称"},
        {emoji, "", "", "群聊名称长度不能超过20个字符"},
        {"群", twenty + "a", "", "群聊备注长度不能超过20个字符"},
        {"群", "", emoji, "我在本群的昵称长度不能超过20个字符"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(editRefusal(each.name, each.remark, each.nickname), each.refusal) << each.name.toStdString();

    // A single url, here wrapped in "data", serves as both picture and thumbnail. A thumbnail
    // without the original gives no avatar.
    EXPECT_EQ(groupAvatarOf(Json(QJsonObject{{"data", QJsonObject{{"url", "http://a/p.png"}}}})),
              (GroupAvatar{"http://a/p.png", "http://a/p.png"}));
    EXPECT_EQ(groupAvatarOf(Json(QJsonObject{{"originUrl", "http://a/o.png"}, {"thumbUrl", "http://a/t.png"}})),
              (GroupAvatar{"http://a/o.png", "http://a/t.png"}));
    EXPECT_EQ(groupAvatarOf(Json(QJsonObject{{"thumbUrl", "http://a/t.png"}})), std::nullopt);
}

TEST_F(GroupCreate, AnOutsiderAppliesWithTheBareIdAndAMemberOpensTheChat)
{
    launchSynced(narrowWindow);
    routerProvider().push(Path("/group_info").with("id", "group_20088"));
    ASSERT_TRUE(sees("湖畔摄影同好会") && sees("每周日早上 8 点集合") && sees("ID: 20088  ·  2人"));
    ASSERT_TRUE(refusesBlankThenTheServer({.field = "请输入验证信息",
                                           .button = "发送申请",
                                           .path = "/group/request/apply",
                                           .blankRefusal = "请输入申请备注消息",
                                           .text = " 我也爱拍照 ",
                                           .reason = "申请太频繁",
                                           .failure = "发送失败: 申请太频繁"}));
    // The text is not filled in again, so it must have outlived the server's refusal.
    click("发送申请");
    ASSERT_TRUE(sees("申请已提交，等待群主/管理员审核"));
    ASSERT_TRUE(sees("已发送申请，等待验证"));
    const devserver::Request applied = server.lastRequest("/group/request/apply");
    EXPECT_TRUE(applied.wasEnciphered);
    // The whole body is compared: the id goes bare and as a number, the remark is trimmed, and
    // nothing else is sent.
    EXPECT_EQ(applied.body.value(), Json::parse(R"({"groupId": 20088, "remark": "我也爱拍照"})").value());
    ASSERT_EQ(world.groupRequests.size(), 1u);
    EXPECT_EQ(world.groupRequests.begin()->second["sendId"].toInteger(), me);
    // The application reaches the group's owner, me + 3, as an event.
    EXPECT_EQ(world.home(me + 3).events.last()["eventType"].toInteger(), 74);
    EXPECT_FALSE(findAll("已发送申请，等待验证").value(0).widget->isEnabled());

    // The user belongs to this group, so the same page offers the chat in place of the application
    // form.
    routerProvider().push(Path("/group_info").with("id", hikers));
    ASSERT_TRUE(sees("发消息"));
    EXPECT_FALSE(isShown("申请加入验证消息"));
    click("发消息");
    WAIT_FOR(routerProvider().location() == Path("/chat").with("id", "group_20001"));
}

TEST_F(GroupCreate, OnTheDesktopTheChatOpensWithNothingLeftOverIt)
{
    launchSynced();
    // Leaves a contact page selected beforehand, so that the checks at the end show that opening
    // the chat clears it.
    selectedContactRouteProvider().set("group_applications");
    selectedContactIdProvider().set("group_applications");
    click("添加");
    click("添加朋友/翎群");
    fill("用户ID/靓号", QString::number(hikers));
    click("搜索");
    click("周末爬山小分队");
    ASSERT_TRUE(sees("发消息"));
    click("发消息");
    WAIT_FOR(selectedSessionIdProvider().get() == QString("group_20001"));
    EXPECT_EQ(currentTabProvider().get(), 0);
    WAIT_FOR(routerProvider().navigator()->layers().size() == 1) << "the add-friend dialog closes too";
    EXPECT_EQ(selectedContactRouteProvider().get(), std::nullopt);
    EXPECT_EQ(selectedContactIdProvider().get(), std::nullopt);
}

TEST_F(GroupCreate, AGroupWithoutApprovalLetsTheApplicantInAndOpensItsChat)
{
    world.group(outside).fields["isApply"] = false;
    launchSynced(narrowWindow);
    routerProvider().push(Path("/group_info").with("groupId", outside));
    click("发送申请");
    ASSERT_TRUE(sees("成功加入群聊"));
    WAIT_FOR(routerProvider().location() == Path("/chat").with("id", "group_20088"));
    EXPECT_TRUE(world.group(outside).has(me));
    // The card was replaced, not covered.
    routerProvider().pop();
    WAIT_FOR(location() == "/");
}

TEST_F(GroupCreate, EditingChangesOnlyWhatWasGivenAndRefusesAnEmptyName)
{
    world.home(me).groupFields[hikers]["remarkGroupName"] = "爬山";
    launchSynced(narrowWindow);

    // After a failed load an untouched remark is left as the server has it.
    server.faults().fail("/group/find", "网络异常");
    routerProvider().push(Path("/edit_group_info").with("groupId", hikers));
    ASSERT_TRUE(sees("群资料加载失败*"));
    server.faults().clear("/group/find");
    EXPECT_EQ(textOf("请输入群聊备注"), "");
    fill("请输入群聊名称", "周末登山队");
    click("确认");
    ASSERT_TRUE(sees("修改群聊信息成功"));
    // The remark field was empty only because nothing had loaded. Sending that emptiness would
    // have wiped "爬山" on the server.
    EXPECT_FALSE(server.lastRequest("/group/modify").body["remarkGroupName"].isPresent());
    EXPECT_EQ(world.home(me).groupFields[hikers]["remarkGroupName"].toString(), "爬山");
    WAIT_FOR(location() == "/");

    // The task ends when the page closes and carries its result, so it is kept until the save
    // below.
    const Task<Payload> edited = routerProvider().push(Path("/edit_group_info").with("groupId", "group_20001"));
    ASSERT_TRUE(sees("修改群聊资料"));
    WAIT_FOR(textOf("请输入群聊名称") == "周末登山队");
    EXPECT_EQ(textOf("请输入群聊备注"), "爬山");
    fill("请输入群聊名称", " ");
    click("确认");
    ASSERT_TRUE(sees("请输入群聊名称"));
    EXPECT_EQ(server.requestCount("/group/modify"), 1);

    fill("请输入群聊名称", "周末徒步队");
    // This time the remark had loaded, so emptying it is a real change and is sent as "".
    // optText() tells that apart from a field that was left out.
    fill("请输入群聊备注", "");
    click("确认");
    ASSERT_TRUE(sees("修改群聊信息成功"));
    EXPECT_EQ(await(edited).json().value(), QJsonValue(true));
    const devserver::Request changed = server.lastRequest("/group/modify");
    EXPECT_EQ(changed.body["name"].text(), "周末徒步队");
    EXPECT_EQ(changed.body["remarkGroupName"].optText(), "");
    EXPECT_FALSE(changed.body["remarkNickName"].isPresent());
    EXPECT_EQ(changed.body["headImage"].text(), world.group(hikers).fields["headImage"].toString());
    EXPECT_EQ(world.group(hikers).fields["name"].toString(), "周末徒步队");
    // The new name has to reach both local rows, the session's and the group's.
    WAIT_FOR(storedSession("20001") && storedSession("20001")->name == "周末徒步队");
    EXPECT_EQ(storedGroup("20001").value().name, "周末徒步队");

    // Without a group there is nothing to send and nothing to report.
    routerProvider().push("/edit_group_info");
    // With no group id the page simply closes, and the count stays at the 2 requests of the
    // earlier saves.
    click("确认");
    WAIT_FOR(location() == "/");
    EXPECT_EQ(server.requestCount("/group/modify"), 2);
    EXPECT_FALSE(isShown("群资料修改成功"));
}

} // namespace
} // namespace ondrel::test
