/*
 * Drives a group chat through taps, holds and avatar clicks, and checks which page, menu or notice
 * answers them. The fixture puts a recording page in place of the real profile and group pages, so
 * a test can compare the exact query a tap produced. Messages enter through the simulated server's
 * world and reach the list by sync, which is why taps wait for their target first. The remaining
 * tests call bubble heights, menu labels and content parsing directly, without a conversation on
 * screen.
 */
#include "chat/chat_test.h"
#include "core/database/app_database.h"
#include "core/database/group_store.h"
#include "features/message/bubbles/message_bubble.h"
#include "features/message/bubbles/message_menu.h"
#include "services/message/message_content.h"
#include "shared/kit/text.h"

#include <QFile>

namespace ondrel::test {

namespace {

class BubbleTaps : public ChatTest {
protected:
    void SetUp() override
    {
        launchSynced();
        // Serves both routes: it keeps the query of the request and shows a fixed text the tests
        // can look for. Each visit overwrites `opened`, so a test compares it before it opens the
        // next page.
        const auto record = [this](const RouteRequest& request) -> QWidget* {
            opened = request.query;
            return new Text("打开的页面");
        };
        // Opened first, so that their own profile and group card do not take the place of the stand-ins.
        routerProvider().openModule("group");
        routerProvider().openModule("profile");
        routerProvider().addRoutes({{"/user_profile", record}, {"/group_info", record}});
        open(groupChat);
    }

    static void tap(const QString& text)
    {
        // A message sent on the server shows up here some time later, and rows may still shift as
        // others arrive. Waiting and then settling keeps the click from landing where the bubble
        // used to be.
        WAIT_FOR(!inChat(text).isNull());
        settle();
        clickAt(inChat(text).center());
    }

    // Must stay declared before groupChat, whose initializer reads it. Both exist before SetUp
    // runs, so the group is already on the server at the first sync.
    devserver::Group& group = world.createGroup("爬山队", peer, {me});
    const QString groupChat = devserver::World::chatOf(group);
    /// The query of the last profile or group page.
    Json opened;
};

// Joins the offered labels with spaces, so one comparison covers both the choice of items and
// their order. An empty string means the message has no menu.
QString menuOf(const BubbleInputs& inputs)
{
    // Takes whatever arguments an action is called with, so one lambda can fill every callback.
    const auto nothing = [](auto&&...) {};
    QStringList labels;
    for (const MenuItem& item : messageMenuItems(inputs, {.recall = nothing,
                                                          .quote = nothing,
                                                          .remove = nothing,
                                                          .collect = nothing,
                                                          .pinTop = nothing,
                                                          .forward = nothing,
                                                          .enterMultiSelect = nothing}))
        labels.append(item.label);
    return labels.join(' ');
}

} // namespace

TEST_F(BubbleTaps, ACardsIdCannotAddToItsRoute)
{
    // Carries the characters that would split a query, climb a path or start a fragment. If the id
    // were pasted into the route unescaped, its isSelf=true would compete with the real value, and
    // the comparison below would fail.
    const QString id = "7&isSelf=true/../x#";
    world.send(peer, groupChat, {Json(QJsonObject{{"userId", id}}).encode(), 5});
    world.send(peer, groupChat, {Json(QJsonObject{{"groupId", id}}).encode(), 6});

    tap("个人名片");
    ASSERT_TRUE(sees("打开的页面"));
    EXPECT_EQ(opened, Json(QJsonObject{{"id", id}, {"isSelf", "false"}, {"source", "4"}}));
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo("打开的页面"));

    tap("群名片");
    ASSERT_TRUE(sees("打开的页面"));
    EXPECT_EQ(opened, Json(QJsonObject{{"id", id}}));
}

TEST_F(BubbleTaps, AMembersAvatarOpensTheProfileUnlessTheGroupKeepsMembersApart)
{
    const devserver::UserId member = peer + 1;
    const QString avatar = server.accounts().at(member).nickName() + "的头像";
    world.changeMember(group, member, {});
    world.send(member, groupChat, {"你好"});
    tap(avatar);
    ASSERT_TRUE(sees("打开的页面"));
    EXPECT_EQ(opened, Json(QJsonObject{{"id", QString::number(member)}, {"isSelf", "false"}, {"source", "2"}}));
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo("打开的页面"));

    world.changeGroup(group, {{"isForbidAddFriend", true}});
    // The ban is read from the local database, not from the server's group. Clicking before the
    // change has been synced into that row would still open the profile.
    const auto stored = [this] {
        return await(db().read(store::getGroupSummary, QString::number(me), QString::number(group.id)));
    };
    WAIT_FOR(stored().value_or(GroupSummaryEntity()).isForbidAddFriend);
    tap(avatar);
    ASSERT_TRUE(sees("群管理员已禁止普通成员互相添加好友"));
    EXPECT_FALSE(isShown("打开的页面"));
}

TEST_F(BubbleTaps, HoldingATextOpensItsMenu)
{
    world.send(peer, groupChat, {"按住我"});
    WAIT_FOR(!inChat("按住我").isNull());
    settle();
    const QPoint place = inChat("按住我").center();
    // The button stays down until the menu shows, so it is the hold that opens it and not a
    // completed click.
    mouseDown(place);
    ASSERT_TRUE(sees("引用"));
    mouseUp(place);
    click("复制");
    ASSERT_TRUE(sees("已复制文本"));
}

TEST_F(BubbleTaps, APictureWithoutASizeTakesItsShapeAndComesBackWithIt)
{
    const QString url = devserver::publishPicture(server, "tall.png", [] {
        QImage tall(200, 400, QImage::Format_RGB32);
        tall.fill(Qt::blue);
        return tall;
    });
    const BubbleInputs inputs{.message = {.content = url, .type = "image"}};
    MessageBubble first(&list(), inputs, {});
    bool told = false;
    first.heightChanged.listen(&first, [&] { told = true; });
    // The message names no size, so this is the height of the placeholder shape, 135. The 200 by
    // 400 picture scales to 130 by 260 once it has loaded, and heightChanged reports the growth of
    // 125.
    const int unknown = first.heightFor(600);
    WAIT_FOR(told);
    EXPECT_EQ(first.heightFor(600) - unknown, 260 - 135);
    // A new bubble for the same address has the final height at once, without waiting for a load,
    // so the shape outlives the bubble that found it. Rows scrolled back into view therefore do
    // not jump.
    EXPECT_EQ(MessageBubble(&list(), inputs, {}).heightFor(600), first.heightFor(600));
    EXPECT_EQ(MessageBubble(&list(), {.message = {.content = " \n"}}, {}).heightFor(600), 0);
}

TEST(MessageMenu, OffersWhatFitsTheMessageAndTheRole)
{
    // The defaults describe a received text. In the cases below, a group manager may recall and
    // pin another's message, an own transfer cannot be recalled, and a message still uploading
    // offers nothing.
    EXPECT_EQ(menuOf({}), "复制 引用 转发 收藏 多选 删除");
    EXPECT_EQ(menuOf({.message = {.isSelf = true, .type = "file"}}), "撤回 引用 转发 收藏 多选 删除 下载并打开");
    EXPECT_EQ(menuOf({.message = {.type = "recharge_card"}, .chatType = ChatType::Group, .isGroupManager = true}),
              "撤回 引用 多选 置顶 删除");
    EXPECT_EQ(menuOf({.message = {.isSelf = true, .type = "transfer"}}), "多选 删除");
    EXPECT_EQ(menuOf({.message = {.type = "act_rt_voice"}}), "");
    EXPECT_EQ(menuOf({.message = {.type = "video", .status = MessageStatus::uploading}}), "");
}

TEST(MessageContent, TipsReadAsRecallsOrAsTheirText)
{
    // Each pair is a content and the tip it gives, with "-" standing for no tip. A content that is
    // a bare number or equals the message's own id ("m1") reads as a recall without a name, while
    // the full recall sentence gets the sender's name in place of 对方.
    const std::pair<const char*, const char*> cases[] = {{"对方撤回了一条消息", "小林撤回了一条消息"},
                                                         {"12345", "对方撤回了一条消息"},
                                                         {"m1", "对方撤回了一条消息"},
                                                         {" 小林加入了群聊 ", "小林加入了群聊"},
                                                         {R"({"x":"置顶"})", R"({"x":"置顶"})"},
                                                         {R"({"name":""})", "-"},
                                                         {" ", "-"}};
    for (const auto& [content, shown] : cases)
        EXPECT_EQ(
            systemTipContent({.id = "m1", .senderName = "小林", .content = content, .type = "system"}).value_or("-"),
            shown);
}

TEST(MessageContent, OnlyAMessageSentFromHereNamesALocalFile)
{
    // The file is really created, so the two cases that fall back to the remote address do so
    // because of isSelf or the echo data, not because the path is absent.
    QFile file(homeDir() + "/a.png");
    ASSERT_TRUE(file.open(QFile::WriteOnly));
    const QString path = file.fileName();
    const QString remote = "http://127.0.0.1/a.png";
    const QString content = Json(QJsonObject{{"localPath", path}, {"url", remote}}).encode();
    const QString echo = R"({"virtualSeqNo":1.5})";
    EXPECT_EQ(messageImage({.content = content, .isSelf = true, .extraJson = echo}), path);
    EXPECT_EQ(messageImage({.content = content, .isSelf = true}), remote);
    EXPECT_EQ(messageImage({.content = content, .extraJson = echo}), remote);

    EXPECT_EQ(decorationAddress("file://" + path), "");
    // The address already has a query, so the snapshot parameter joins with & and not with a
    // second question mark.
    EXPECT_EQ(videoSnapshotUrl(remote + "?v=1"), remote + "?v=1&x-oss-process=video/snapshot,t_10,f_jpg");
}

} // namespace ondrel::test
