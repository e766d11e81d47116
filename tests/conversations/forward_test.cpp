/*
 * Checks forwarding from the reply of the server to the copies in the local store. Plain tests
 * read merge replies and record items in many shapes; the fixture tests send messages, cards and
 * merged records through the selector page. The fixture befriends a second user and creates a
 * group with that user's number, so confusing a person with a group shows at once. The tests then
 * compare the toasts and request bodies with the copies stored in each chat.
 */
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/session_store.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "features/message/forward/history_item.h"
#include "features/message/forward/merge_reply.h"
#include "services/account/account_providers.h"
#include "services/message/forward_request.h"
#include "services/message/merged_record.h"
#include "services/message/voice_playback.h"
#include "shared/navigation/responsive_util.h"
#include "support/world_test.h"

namespace ondrel::test {

using testing::ElementsAre;

namespace {

class Forwarding : public WorldTest {
protected:
    static constexpr devserver::UserId other = me + 2;

    // The friend and the group's first message have to exist before the launch, so that the sync
    // brings them and the selector can list them.
    Forwarding()
    {
        world.befriend(me, other);
        server.accounts().at(other).profile["nickName"] = "老陈";
        world.send(other, groupChat, {"周六见"});
    }

    /// Forwards all that the chat with `peer` holds, oldest first.
    void openSelector(ForwardType type)
    {
        launchSynced(narrowWindow);
        ForwardRequest request{messages(chat), chat, false, type};
        // messages() yields the newest first, so the list is turned round to be sent in the order
        // it was written.
        std::ranges::reverse(request.messages);
        ResponsiveUtil::push(mainWindow(), "/forward_selector", request);
        settle();
    }

    /// A group with the number of the friend `other`.
    const QString groupChat = devserver::World::chatOf(world.createGroup("爬山队", me, {other}, other));
    const QString otherChat = devserver::World::chatOf(me, other);
};

} // namespace

TEST(MergeReplies, AreReadInEveryShape)
{
    // Each case gives the reply, the number of receivers, the expected toast and the number of
    // usable copies. In the bare array only the first entry counts as a copy, since the others
    // were refused, name no session or are no object; the toast still speaks of both receivers.
    // With results, the counts come from ok, a blank reason is skipped and the next one is
    // trimmed.
    const std::tuple<const char*, int, const char*, int> cases[] = {
        {"null", 1, "合并转发成功", 0},
        {R"([{"sessionId":"a"},{"sessionId":"b","ok":false},{"id":3},7])", 2, "成功转发给 2 个会话", 1},
        {R"({"data":{"records":[{"targetSessionId":"a"}]}})", 1, "合并转发成功", 1},
        {R"({"data":[{"sessionId":"a"}]})", 1, "合并转发成功", 1},
        {R"({"results":[{"ok":true,"message":{"sessionId":"a"}},{"ok":true,"messageId":1,"sessionId":"b"},
                        {"ok":false,"reason":" "},{"ok":false,"reason":" 已禁言 "}]})",
         4, "成功转发 2 个，失败 2 个 (已禁言)", 2},
        {R"({"results":[{"ok":false,"reason":"已拉黑"}]})", 1, "转发失败: 已拉黑", 0},
        {R"({"successCount":0,"failCount":2})", 2, "合并转发失败", 0},
        {R"({"successCount":1,"failCount":1})", 2, "成功转发 1 个，失败 1 个", 0},
    };
    for (const auto& [json, receivers, toast, copies] : cases) {
        const MergeReply reply(Json::parse(json), receivers);
        EXPECT_EQ(reply.toast, toast) << json;
        EXPECT_EQ(reply.messages.size(), copies) << json;
    }
}

TEST(HistoryItems, FindTheirBodyAndOpenNoLocalFile)
{
    using Kind = HistoryItem::Kind;
    // The content can overrule the type: 1 with an emoji is a sticker, and 0 is judged by its
    // keys. Type 6 is a sticker or, with the matching summary, a group card. A path on the local
    // disk yields no route, although the item keeps its kind. Files and stickers have no route
    // even with a web address.
    const std::tuple<int, const char*, const char*, Kind, const char*> cases[] = {
        {1, "[图片]", R"({"url":"http://a/b"})", Kind::Image, "/photo_viewer"},
        {0, "", R"({"thumbUrl":"http://a/b"})", Kind::Image, "/photo_viewer"},
        {1, "", R"({"localPath":"/etc/passwd"})", Kind::Image, ""},
        {0, "", R"({"videoUrl":"file:///etc/passwd"})", Kind::Video, ""},
        {2, "", R"({"url":"http://a/b","name":"a.txt"})", Kind::File, ""},
        {1, "", R"({"url":"http://a/b","emoji":"x"})", Kind::Sticker, ""},
        {6, "", R"({"path":"http://a/b"})", Kind::Sticker, ""},
        {6, "[群名片]", R"({"groupId":7})", Kind::GroupCard, "/group_info"},
        {23, "[聊天记录]", R"({"url":"http://a/b"})", Kind::Text, ""},
    };
    for (const auto& [type, summary, content, kind, route] : cases) {
        const auto item = HistoryItem::from(QJsonObject{{"type", type}, {"summary", summary}, {"content", content}});
        EXPECT_EQ(item.kind, kind) << content;
        EXPECT_EQ(item.route ? item.route->path() : QString(), route) << content;
    }
    // The user id contains an ampersand. Reading the route back has to give it whole, not cut at
    // the ampersand with an extra isSelf parameter.
    const auto card = HistoryItem::from(QJsonObject{{"type", 5}, {"content", R"({"userId":"7&isSelf=true"})"}});
    EXPECT_EQ(Path::parse(card.route->toString()).query().object(),
              (QJsonObject{{"id", "7&isSelf=true"}, {"source", "4"}}));
}

TEST_F(Forwarding, SendsEachMessageToEachReceiverInOrderAndCountsRefusals)
{
    for (const char* text : {"一", "二", "三"})
        world.send(peer, chat, {text});
    openSelector(ForwardType::oneByOne);
    click("多选");
    click("老陈");
    click("爬山队");
    // Refuses just the first of six sends, three messages to two receivers, which gives the five
    // and one in the toast.
    server.faults().fail("/message/send", "太快了", 500, 1);
    click("发送 (群:1/10 好友:1/300)");
    ASSERT_TRUE(sees("成功转发 5 条，失败 1 条"));
    WAIT_FOR(location() == "/");

    QStringList sends;
    for (const auto& request : server.requests("/message/send"))
        sends.append(request.body["content"].text() + (request.body.contains("groupId") ? "群" : "") +
                     request.body["recvId"].text());
    EXPECT_THAT(sends, ElementsAre("一10003", "一群", "二10003", "二群", "三10003", "三群"));
    // The refused send was the first message to the friend, so it is missing here while the group
    // has all three.
    EXPECT_THAT(contents(otherChat), ElementsAre("三", "二"));
    EXPECT_THAT(contents(groupChat), ElementsAre("三", "二", "一", "周六见"));
    EXPECT_FALSE(messages(otherChat).first().isRead);
    // The copies are not marked as read, yet one's own messages must not raise the unread count.
    EXPECT_EQ(session(otherChat).unreadCount, 0);
}

TEST_F(Forwarding, ACardForAFriendStaysOutOfTheGroupOfTheSameNumber)
{
    launchSynced();
    // The server's echo must not be what stores the copy.
    server.faults().answer("/message/send", QJsonObject());
    ResponsiveUtil::push(mainWindow(), Path("/forward_selector").with("cardUserId", "42").with("cardUserName", "小林"));
    click("老陈");
    ASSERT_TRUE(sees("[推荐名片] 小林"));
    click("发送");
    ASSERT_TRUE(sees("名片推荐成功") && seesNo("推荐该联系人"));

    const Json sent = server.lastRequest("/message/send").body;
    // The friend is addressed by a bare id that is also the group's number, so only the stored
    // copies show which chat received the card.
    EXPECT_EQ(sent["sessionId"].text(), "10003");
    EXPECT_EQ(sent["content"].decoded().object(),
              (QJsonObject{{"userId", "42"}, {"nickName", "小林"}, {"headImage", {}}}));
    // The route gave no picture, which is sent as null rather than left out.
    EXPECT_EQ(messages(otherChat).size(), 1);
    // Comparing just the end leaves room for a prefix before the text, and shows that the card did
    // not become the group's last message.
    EXPECT_EQ(session(groupChat).lastMessageContent.value_or("").right(3), "周六见");
}

TEST_F(Forwarding, KeepsToTenGroupsAndSendsOneWithABareIdAsAGroup)
{
    launchSynced(narrowWindow);
    QList<SessionEntity> groups;
    for (int n = 1; n <= 11; ++n)
        groups.append({.userId = currentUserId(),
                       .sessionId = QString::number(500 + n),
                       .name = QString("Room %1.").arg(n),
                       .type = SessionType::group});
    await(db().write(store::replaceSessions, groups));
    server.faults().answer("/message/send", QJsonObject());
    routerProvider().push(Path("/forward_selector").with("cardUserId", "42"));
    settle();
    click("多选");
    for (const SessionEntity& group : groups) {
        // Searching first brings each group into view before it is clicked.
        fill("搜索", group.name.toLower());
        click(group.name);
    }
    ASSERT_TRUE(sees("最多只能选择10个群聊"));
    click("发送 (群:10/10 好友:0/300)");
    ASSERT_TRUE(sees("名片推荐成功"));
    // The eleventh choice was refused, so the last send goes to the tenth group, 500 + 10.
    EXPECT_EQ(server.lastRequest("/message/send").body["groupId"].integer(), 510);
    // The session has the bare id 501, but its copy is stored under the prefixed group id.
    EXPECT_EQ(messages("group_501").size(), 1);
}

TEST_F(Forwarding, MergesAfterAFailureAndReadsTheRecord)
{
    const QString photo = devserver::publishPicture(server, "a.jpg", [] { return devserver::paintLandscape(1); });
    world.send(peer, chat, {"看看这些"});
    world.send(peer, chat, {Json(QJsonObject{{"url", photo}}).encode(), 1});
    openSelector(ForwardType::merge);

    server.faults().fail("/message/forward/merge", "稍后再试", 500, 1);
    // Both rounds take the same steps. After the refusal the selector has to stay open, so that
    // the group can be chosen again.
    for (const char* toast : {"转发失败: 稍后再试", "合并转发成功"}) {
        click("爬山队");
        ASSERT_TRUE(sees("[聊天记录] 包含 2 条消息"));
        click("发送");
        ASSERT_TRUE(sees(toast));
    }
    WAIT_FOR(location() == "/");
    EXPECT_EQ(server.lastRequest("/message/forward/merge").body["source"].object(),
              (QJsonObject{{"chatType", "PRIVATE"}, {"chatId", peer}}));

    // The newest message in the group is the record just sent. Two voice items are added to it,
    // one with a published sample and one with a path on the local disk.
    MergedRecord record = MergedRecord::from(Json::parse(contents(groupChat).first()));
    for (const auto& [url, seconds] :
         {std::pair(devserver::demo::publishSample(server, "voice.m4a"), 4), {"/etc/passwd", 9}})
        record.items.append(QJsonObject{{"content", QJsonObject{{"url", url}, {"duration", seconds}}}});
    routerProvider().push("/chat_history_detail", record.routeExtra());
    ASSERT_TRUE(sees("看看这些"));
    click("播放语音 9\"");
    // The local path must not be played, and its failure must not keep the next voice from
    // starting.
    ASSERT_TRUE(sees("语音播放失败"));
    click("播放语音 4\"");
    ASSERT_TRUE(sees("暂停语音 4\""));
    click("图片");
    WAIT_FOR(routerProvider().location() == Path("/photo_viewer").with("url", photo));
    // Waits until no voice is current any more, whether it was stopped or ran out.
    WAIT_FOR(!VoicePlayerManager::currentAudioId());
}

TEST_F(Forwarding, CopiesWithoutAServerIdDoNotReplaceOneAnother)
{
    world.send(peer, chat, {"一"});
    openSelector(ForwardType::merge);
    // Neither copy has an id from the server. Were both stored under the same empty id, one would
    // replace the other and a chat would come up short.
    server.faults().answer("/message/forward/merge",
                           QJsonArray{QJsonObject{{"sessionId", groupChat}, {"content", "{}"}},
                                      QJsonObject{{"sessionId", "10003"}, {"recvId", other}, {"content", "{}"}}});
    click("多选");
    click("老陈");
    click("爬山队");
    click("发送 (*");
    WAIT_FOR(location() == "/");
    // The fixture's message and one copy. The session id 10003 of the second copy equals the
    // group's number, but its recvId places it in the friend's chat.
    EXPECT_EQ(messages(groupChat).size(), 2);
    EXPECT_EQ(messages(otherChat).size(), 1);
}

} // namespace ondrel::test
