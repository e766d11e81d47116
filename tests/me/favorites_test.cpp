/*
 * Checks how collected messages are read, drawn, searched, ticked, opened, removed and sent. The
 * first tests call the rules directly: a message's type and its content, often JSON kept as text,
 * decide the card's body and what a tap opens. One test takes the server's collection through
 * saving and loading. The journeys then run the app against that server, collect a message in a
 * chat, add the demonstration records and compare the page with the recorded requests and the
 * server's state.
 */
#include "chat/chat_test.h"
#include "devserver/routes/collections.h"
#include "features/profile/favorites/favorite_body.h"
#include "features/profile/favorites/favorite_rules.h"
#include "services/account/account_providers.h"
#include "services/images/image_url.h"
#include "services/message/merged_record.h"
#include "services/message/voice_playback.h"

namespace ondrel::test {
namespace {

using Kind = FavoriteBody::Kind;

// Message content is a string field that holds JSON, so an object has to be turned into text
// before it goes into a record.
QString encoded(const QJsonObject& object)
{
    return Json(object).encode();
}

TEST(FavoriteBodies, EachTypeAndTheCascadeDrawWhatTheContentHolds)
{
    // With a server, a path becomes an address on it: the video's frame must still be told from the path as written.
    qputenv("ONDREL_API_URL", "https://api.test");
    // A full web address, which has to come through unchanged; paths without a host are the ones
    // that become addresses on the server.
    const QString photo = "http://cdn.test/p.jpg";
    const struct {
        int type;
        QString content;
        Kind kind;
        QString title;
        QString detail;
        // Filled for plain text cards. Columns left out of a row are empty strings and are
        // compared too, so each row also states what must stay empty.
        QString text;
    } cases[] = {
        {1, encoded({{"originUrl", photo}, {"thumbUrl", "x"}}), Kind::Image},
        {3, encoded({{"url", "http://a/v.m4a"}, {"duration", 7}}), Kind::Voice, "7\""},
        {3, encoded({{"url", "http://a/v.m4a"}}), Kind::Voice, ""},
        {23, "不是 JSON", Kind::Record, "聊天记录"},
        {6, encoded({{"groupId", 5}, {"groupName", "登山队"}, {"headImage", photo}}), Kind::GroupCard,
         "[群名片] 登山队", "点击查看群聊资料"},
        // An invitation is told by its keys, whatever its type says.
        {0, encoded({{"groupName", "登山队"}, {"inviterNickName", "苏"}, {"inviteeNickName", "林"}}), Kind::Invitation,
         "[群邀请] 登山队", "苏 邀请 林 加入群聊"},
        {6, encoded({{"groupName", "登山队"}, {"adminStatus", 1}}), Kind::Invitation, "[群邀请] 登山队",
         "邀请加入群聊"},
        {22, encoded({{"groupName", "登山队"}, {"inviteeNickName", "林"}}), Kind::Invitation, "[群邀请] 登山队",
         "邀请 林 加入群聊"},
        {5, encoded({{"userId", 3}}), Kind::UserCard, "[推荐名片] 用户"},
        {0, encoded({{"userName", "老王"}}), Kind::UserCard, "[推荐名片] 老王"},
        {0, encoded({{"text", "你好"}}), Kind::Text, {}, {}, "你好"},
        {0, "{}", Kind::Text, {}, {}, "{}"},
        {0, encoded({{"content", ""}}), Kind::Text, {}, {}, encoded({{"content", ""}})},
        {2, " {\"fileName\": \"a.pdf\"} ", Kind::Text, {}, {}, " {\"fileName\": \"a.pdf\"} "},
        {99, "{没闭合", Kind::Text, {}, {}, "{没闭合"},
    };
    // Some rows turn on a single key: type 6 with a "groupId" is a group card, but with
    // "adminStatus" it is an invitation. Content without a usable key is shown exactly as written,
    // outer spaces included, and an empty "content" counts as unusable.
    for (const auto& each : cases) {
        const FavoriteBody body = favoriteBodyOf(each.type, each.content);
        SCOPED_TRACE(each.content.toStdString());
        EXPECT_EQ(body.kind, each.kind);
        EXPECT_EQ(body.title, each.title);
        EXPECT_EQ(body.detail, each.detail);
        EXPECT_EQ(body.text, each.text);
    }
    // Pictures are checked apart from the table: the address may be under different keys, or be
    // the whole content.
    EXPECT_EQ(favoriteBodyOf(1, encoded({{"originUrl", photo}})).picture, photo);
    EXPECT_EQ(favoriteBodyOf(1, photo).picture, photo) << "a bare address";
    EXPECT_EQ(favoriteBodyOf(7, encoded({{"url", photo}})).picture, photo);
    EXPECT_EQ(favoriteBodyOf(6, encoded({{"groupName", "群"}, {"groupHeadImage", photo}})).picture, photo);
    // A video without the web prefix has no frame, so the placeholder with the play circle shows.
    EXPECT_EQ(favoriteBodyOf(4, encoded({{"videoUrl", "clip.mp4"}})).picture, "");
    // As a path this would become an http address on the server set above. The frame is refused
    // because the test for the web prefix looks at the path as written.
    EXPECT_EQ(favoriteBodyOf(4, "/media/clip.mp4").picture, "");
    // The frame is the video's own address with a query added; the rest of that query is left open
    // here.
    EXPECT_TRUE(favoriteBodyOf(4, encoded({{"url", "http://a/c.mp4"}})).picture.startsWith(u"http://a/c.mp4?x-oss"));
}

TEST(FavoriteBodies, NothingNamesAFileOfThisMachine)
{
    // Both forms are tried, the address inside an object and the address as the whole content,
    // since they are read in different ways.
    for (const QString& content : {encoded({{"url", "file:///home/me/a.jpg"}}), QString("file:///home/me/a.jpg")}) {
        EXPECT_EQ(favoriteBodyOf(1, content).picture, "");
        EXPECT_EQ(voiceAddressOf(content), "");
    }
    // A path is one on the server.
    EXPECT_EQ(favoriteBodyOf(7, "/home/me/a.png").picture, serverUrl("/home/me/a.png"));
    // A preview entry that is JSON text instead of an object still makes one line; its wording is
    // not checked.
    EXPECT_EQ(favoriteBodyOf(23, encoded({{"preview", QJsonArray{encoded({{"url", "file:///x"}})}}})).lines.size(), 1);
}

TEST(FavoriteBodies, AMergedRecordShowsThreePreviewLinesDecidedByTypeFirst)
{
    // The content is encoded here and again with the whole record, as JSON text inside JSON text.
    const auto entry = [](int type, const QJsonObject& content) {
        return QJsonObject{{"sendNickName", "苏"}, {"type", type}, {"content", encoded(content)}};
    };
    // Each of the four entries has a "url", which alone would read as a picture, so the labels can
    // only come from the types. The fourth must be cut off.
    const QJsonArray preview{entry(4, {{"url", "http://a/c.mp4"}}), entry(3, {{"url", "http://a/v.m4a"}}),
                             entry(2, {{"url", "http://a/f.pdf"}}), entry(7, {{"url", "http://a/s.gif"}})};
    // Different from the preview, so that the lines show which of the two lists was used.
    const QJsonArray items{entry(0, {{"content", "全文"}})};
    const FavoriteBody record =
        favoriteBodyOf(23, encoded({{"title", "群聊的记录"}, {"count", 9}, {"preview", preview}, {"items", items}}));
    EXPECT_EQ(record.title, "群聊的记录");
    // The count is taken from the record, not from the four preview entries.
    EXPECT_EQ(record.detail, "共 9 条");
    EXPECT_EQ(record.lines, QStringList({"苏: [视频]", "苏: [语音]", "苏: [文件]"}));

    // The key tests are for entries of other types only.
    const std::pair<QJsonObject, QString> summaries[] = {
        {entry(0, {{"url", "http://a/p.jpg"}}), "苏: [图片]"},
        {entry(0, {{"url", "x"}, {"duration", 3}}), "苏: [语音]"},
        {entry(0, {{"videoUrl", "x"}, {"url", "y"}}), "苏: [视频]"},
        {{{"sender", "林"}, {"summary", "[图片]"}, {"type", 4}}, "林: [图片]"},
        {{{"senderName", "林"}, {"type", "5"}}, "林: [个人名片]"},
        {{{"type", "abc"}, {"content", "{\"text\":\"嗨\"}"}}, "嗨"},
        {{{"content", "{坏的"}}, "[消息]"},
        // The first sender key present wins, even when empty; a person's own name keys are no sender.
        {{{"senderNickName", "甲"}, {"senderName", "乙"}, {"sender", "丙"}, {"summary", "嗨"}}, "丙: 嗨"},
        {{{"sendNickName", ""}, {"sender", "丙"}, {"summary", "嗨"}}, "嗨"},
        {{{"nickname", "丁"}, {"userName", "戊"}, {"summary", "嗨"}}, "嗨"},
    };
    // Without a usable type the keys decide: "videoUrl" goes before "url", and a "url" with a
    // "duration" is a voice message. A ready "summary" goes before the type's label, so type 4
    // still shows [图片]. Without a sender the line has no name and no colon.
    for (const auto& [item, summary] : summaries)
        EXPECT_EQ(formatForwardPreviewText(Json(item)), summary) << Json(item).encode().toStdString();

    EXPECT_EQ(favoriteBodyOf(23, encoded({{"items", items}})).lines, QStringList{"苏: 全文"}) << "items when alone";
    // With neither list the card still gets one line, a general text.
    EXPECT_EQ(favoriteBodyOf(23, encoded({{"title", "t"}})).lines, QStringList{"[聊天记录详情]"});
}

FavoriteItem item(const QString& id, int type, const QString& content, const QString& sender = "苏")
{
    // Built through the same reader as the server's records, so the rule tests depend on its key
    // names as well.
    return FavoriteItem::from(
        Json(QJsonObject{{"id", id}, {"messageType", type}, {"messageContent", content}, {"sendNickName", sender}}));
}

QStringList idsOf(const QList<FavoriteItem>& items)
{
    return valuesOf(items, &FavoriteItem::id);
}

TEST(FavoriteRules, RecordsAreReadLenientlyAndSearchedAsTyped)
{
    // Here shorter keys take the place of the usual ones. A type that is no number becomes 0, a
    // number as content becomes text, and the missing message id is taken from "id".
    const Json record = QJsonObject{{"id", 8}, {"type", "x"}, {"content", 12}, {"date", "2026-01-02 10:00:00"}};
    const FavoriteItem read = FavoriteItem::from(record);
    EXPECT_EQ(read.type, 0);
    EXPECT_EQ(read.content, "12");
    EXPECT_EQ(read.messageId, "8");
    EXPECT_EQ(read.sender, "未知来源");
    EXPECT_EQ(read.time.text(), "2026-01-02 10:00:00");

    EXPECT_EQ(favoritesOf(Json(QJsonObject{{"data", QJsonArray{QJsonObject{{"id", 1}}}}}))->size(), 1);
    // No value at all, which a caller can tell from an empty list. A bare array is refused in the
    // same way.
    EXPECT_FALSE(favoritesOf(Json(QJsonObject{{"records", "many"}})));
    EXPECT_FALSE(favoritesOf(Json(QJsonArray{})));

    const QList<FavoriteItem> items{item("1", 0, "Hello World"), item("2", 0, "再见", "Bob"), item("3", 0, "world")};
    // A blank keyword finds everything, but any other is not trimmed: " world" finds "Hello World"
    // and not "world", which has no space before it. Case is ignored, and "bob" matches by the
    // sender.
    const std::pair<QString, QStringList> cases[] = {
        {"", {"1", "2", "3"}}, {"   ", {"1", "2", "3"}}, {"WORLD", {"1", "3"}}, {" world", {"1"}}, {"bob", {"2"}}};
    for (const auto& [keyword, ids] : cases)
        EXPECT_EQ(idsOf(matching(items, keyword)), ids) << keyword.toStdString();
}

TEST(FavoriteRules, SelectAllTicksOnlyTheShownAndKeepsHiddenTicks)
{
    const QList<FavoriteItem> all{item("1", 0, "a"), item("2", 0, "b"), item("", 0, "无编号"), item("3", 0, "c")};
    FavoriteSelection selection;
    // With nothing shown the answer is no, and the toggle that follows changes nothing.
    EXPECT_FALSE(selection.isAllSelected({}));
    selection.toggleAll({});
    EXPECT_TRUE(selection.isEmpty());

    // Ticked first and then left out of the shown list, as when a search hides it.
    selection.toggle("3");
    const QList<FavoriteItem> shown{all[0], all[2]};
    selection.toggleAll(shown);
    EXPECT_EQ(selection.count(), 2) << "the item without an id is skipped";
    // The ticks were made in the order 3, 1, yet the result follows the list.
    EXPECT_EQ(idsOf(selection.of(all)), QStringList({"1", "3"})) << "in list order";
    // The item without an id cannot be ticked, so a list that contains it is not fully selected.
    EXPECT_FALSE(selection.isAllSelected(shown));
    selection.toggleAll({all[0]});
    EXPECT_EQ(idsOf(selection.of(all)), QStringList{"3"}) << "all shown were ticked, so they are unticked";
}

TEST(FavoriteRules, ATapOpensWhatTheTypeHolds)
{
    // An empty preview beside filled items. The card prefers the preview, while the page opened by
    // a tap has to receive the items.
    const QJsonArray list{QJsonObject{{"content", "一"}}};
    const FavoriteOpening record =
        openingOf(item("1", 23, encoded({{"preview", QJsonArray{}}, {"items", list}, {"title", "记录"}})));
    ASSERT_TRUE(record.route);
    EXPECT_EQ(record.route->path(), "/chat_history_detail");
    EXPECT_EQ(record.extra, QJsonObject({{"title", "记录"}, {"list", list}})) << "the reader takes the items first";

    const FavoriteOpening photo = openingOf(item("1", 1, encoded({{"thumbUrl", "http://a/p 1.jpg?x=1&y"}})));
    ASSERT_TRUE(photo.route);
    // The address is escaped as one parameter: its own & becomes %26, or "y" would be read as a
    // parameter of the viewer.
    EXPECT_EQ(photo.route->toString(), "/photo_viewer?url=http%3A%2F%2Fa%2Fp%201.jpg%3Fx%3D1%26y");
    const FavoriteOpening video = openingOf(item("1", 4, "http://a/c.mp4"));
    EXPECT_EQ(video.route->query()["url"].text(), "http://a/c.mp4");
    // A local file opens no viewer; the tap gives a message instead.
    EXPECT_EQ(openingOf(item("1", 4, "file:///tmp/c.mp4")).kind, FavoriteOpening::Kind::Toast);

    // The kind follows from the type alone. Whether there is anything to play shows later, when
    // voiceAddressOf returns an empty string.
    EXPECT_EQ(openingOf(item("1", 3, "{}")).kind, FavoriteOpening::Kind::Voice);
    EXPECT_EQ(voiceAddressOf(encoded({{"src", "http://a/v.m4a"}})), "http://a/v.m4a");
    EXPECT_EQ(voiceAddressOf("{}"), "") << "an object without an address";
    EXPECT_EQ(voiceAddressOf("http://a/v.m4a"), "http://a/v.m4a");

    const FavoriteOpening card = openingOf(item("1", 5, encoded({{"nickName", "老王"}})));
    EXPECT_EQ(card.kind, FavoriteOpening::Kind::Toast);
    EXPECT_EQ(card.text, "点击了收藏内容: 类型5");
}

TEST(FavoriteStandIn, TheCollectionSurvivesTheStateFile)
{
    devserver::Collections kept;
    kept.add(7, {{"messageId", 31}, {"messageContent", "一"}});
    kept.add(7, {{"messageId", 32}, {"messageContent", "二"}});
    // The same message id under a second owner: removing it for 7 must leave the record of 8
    // alone.
    kept.add(8, {{"messageId", 31}, {"messageContent", "一"}});
    kept.remove(7, 31);
    devserver::Collections loaded;
    loaded.load(Json(kept.save()));
    EXPECT_EQ(loaded.byOwner, kept.byOwner);
    EXPECT_EQ(loaded.byOwner[7].size(), 1);
    // Three adds used the ids 1 to 3, so the next is 4 although two records are left. Counting the
    // records would give 3, an id already in use.
    EXPECT_EQ(loaded.add(8, {}), 4) << "ids go on where they were";
}

/// `me` and his collection: one message that he collects in the chat, then the demonstration's every kind.
class FavoritesJourney : public ChatTest {
protected:
    devserver::Collections& collections() { return server.state<devserver::Collections>(); }

    // Reads the server's records and not the page, so it shows what was really stored or removed.
    QStringList collected()
    {
        QStringList contents;
        for (const QJsonObject& record : collections().byOwner[me])
            contents.append(record["messageContent"].toString());
        return contents;
    }

    void collectInChat()
    {
        // Sent before the launch, so the first synchronisation brings it. The demonstration
        // records come last, because the check before them expects exactly one collected message.
        world.send(peer, chat, {"这家的牛肉面真不错"});
        launchSynced(wideWindow);
        open(chat);
        choose("这家的牛肉面真不错", "收藏");
        ASSERT_TRUE(sees("已收藏"));
        ASSERT_EQ(collected(), QStringList{"这家的牛肉面真不错"});
        devserver::demo::seedCollections(server);
    }

    // Empty when nothing plays. Ids of voices started from the favourites begin with "favorite_".
    static QString playing() { return playingAudioIdProvider().get().value_or(""); }
};

TEST_F(FavoritesJourney, EachKindIsShownSearchedPlayedOpenedAndRemoved)
{
    collectInChat();
    // Collecting was done in the wide window; from here the page is opened as a route in the
    // narrow one.
    resizeWindow(narrowWindow);
    routerProvider().push(Path("/favorites"));
    ASSERT_TRUE(sees("这家店的牛肉面真的很好吃，下次一起去！"));
    EXPECT_TRUE(sees("*周六早上八点在山脚集合*") && sees("*共 5 条"));
    // The twelve records, one collected and eleven from the demonstration, fit into this single
    // page of 20.
    EXPECT_EQ(server.requests("/message/collect/page").value(0).query["pageSize"].text(), "20");

    click("图片");
    WAIT_FOR(location().startsWith(u"/photo_viewer"));
    routerProvider().pop();
    WAIT_FOR(location() == u"/favorites");

    // The search reaches the cards further down, by their content or their sender.
    const std::pair<const char*, QStringList> searches[] = {
        {"登山队", {"[群名片] 周末登山队 点击查看群聊资料", "[群邀请] 周末登山队 * 邀请 * 加入群聊"}},
        {"mp4", {"视频"}},
        {"表情", {"动画表情"}},
        {"高", {"[推荐名片] *"}},
        {"没有这种东西", {"暂无收藏内容"}},
        {"   ", {"图片"}},
    };
    // Each keyword replaces the one before. The blank one at the end brings the picture back after
    // a search without results.
    for (const auto& [keyword, texts] : searches) {
        fill("请输入关键词", keyword);
        for (const QString& text : texts)
            EXPECT_TRUE(sees(text)) << keyword;
    }

    fill("请输入关键词", "m4a");
    click("播放语音 4\"");
    WAIT_FOR(playing().startsWith(u"favorite_"));
    ASSERT_TRUE(sees("暂停语音 4\""));
    click("暂停语音 4\"");
    ASSERT_TRUE(sees("播放语音 4\""));
    // The button's text and the player are separate, so both have to show that the voice has
    // stopped.
    EXPECT_FALSE(VoicePlayerManager::currentAudioId());
    // A page over it leaves the voice on; closing the page stops it. The slow speaker outlasts the steps between.
    qputenv("ONDREL_SPEAKER", "identity sleep-time=100000 ! fakesink sync=true");
    click("播放语音 4\"");
    WAIT_FOR(playing().startsWith(u"favorite_"));
    routerProvider().push(Path("/about_us"));
    WAIT_FOR(location() == u"/about_us");
    ASSERT_TRUE(seesNo("暂停语音 4\""));
    // The button is hidden under the other page, so the id is what shows that the voice goes on.
    EXPECT_TRUE(playing().startsWith(u"favorite_"));
    routerProvider().pop();
    WAIT_FOR(location() == u"/favorites");
    EXPECT_TRUE(playing().startsWith(u"favorite_"));
    routerProvider().pop();
    // Closing has to clear both the player and the shared id.
    WAIT_FOR(!VoicePlayerManager::currentAudioId() && !playing().startsWith(u"favorite_"));

    routerProvider().push(Path("/favorites"));
    // Narrows the page to two cards, so that 全选 ticks just these and the other ten records stay.
    fill("请输入关键词", "牛肉面");
    ASSERT_TRUE(seesNo("图片"));
    click("管理");
    click("删除");
    ASSERT_TRUE(sees("请先选择要删除的收藏"));
    click("全选");
    ASSERT_TRUE(sees("退出管理"));
    // One of the two removals fails: both stay on the page, ticked, for another try.
    server.faults().fail("/message/collect/toggle", "网络繁忙", 500, 1);
    click("删除");
    ASSERT_TRUE(sees("删除失败: 网络繁忙"));
    EXPECT_TRUE(isShown("这家的牛肉面真不错") && isShown("这家店的牛肉面真的很好吃，下次一起去！"));
    // The ticks have to survive the failure, because the next attempt works from them.
    EXPECT_EQ(findAll("已选择").size(), 2);
    // Earlier toggles, from the chat and from the failed attempt, must not be counted below.
    server.clearRequests();
    const QPoint remove = find("删除").area.center();
    clickAt(remove);
    clickAt(remove);
    ASSERT_TRUE(sees("已成功删除 2 项收藏"));
    ASSERT_TRUE(sees("暂无收藏内容"));
    EXPECT_TRUE(isShown("管理"));
    EXPECT_EQ(server.requests("/message/collect/toggle").size(), 2) << "the second tap is let go by";
    // Twelve less the two removed. The page shows no items because the search text is still in
    // place.
    EXPECT_EQ(collections().byOwner[me].size(), 10);
    const Json body = server.requests("/message/collect/toggle").last().body;
    // The request names the wanted state, false, so repeating it for a message already removed
    // does not collect it again.
    EXPECT_TRUE(body["collected"].isFalse() && body["messageId"].isNumber());
    EXPECT_FALSE(collected().contains("这家的牛肉面真不错"));
}

TEST_F(FavoritesJourney, AGroupChatsPickerSendsTheTickedInListOrder)
{
    const devserver::Group& group = world.createGroup("登山群", me, {peer});
    const QString groupChat = devserver::World::chatOf(group);
    // The group and its message have to exist before collectInChat, which launches the app.
    world.send(peer, groupChat, {"大家好"});
    collectInChat();
    open(groupChat);
    // Opening a chat numbers its stored rows from the server. The user goes missing below, so that must be over first,
    // or what it stores meanwhile belongs to no account and the chat holds it twice.
    WAIT_FOR(std::ranges::all_of(messages(chat) + messages(groupChat),
                                 [](const MessageEntity& row) { return row.seqNo.has_value(); }));
    click("我的收藏");
    ASSERT_TRUE(sees("选择收藏发送"));
    // The same list serves as a picker here, without the button for managing it.
    EXPECT_FALSE(isShown("管理"));
    // An empty selection is told before a missing user.
    const std::optional<UserEntity> user = currentUserProvider().get();
    // With no user and nothing ticked, both refusals apply, so the message shows which is checked
    // first.
    currentUserProvider().set(std::nullopt);
    click("发送 (0)");
    ASSERT_TRUE(sees("请先选择要发送的收藏项"));
    // Ticked from the bottom up, sent from the top down, each with its content as it was.
    click("明天的会议改到下午三点，地点不变。");
    click("发送 (1)");
    ASSERT_TRUE(sees("未登录"));
    // The first tick was kept through the refused attempt, so one more makes two.
    currentUserProvider().set(user);
    click("这家店的牛肉面真的很好吃，下次一起去！");
    ASSERT_TRUE(sees("发送 (2)"));
    server.clearRequests();
    // A second tap while the first send runs sends nothing more.
    const QPoint send = find("发送 (2)").area.center();
    clickAt(send);
    clickAt(send);
    ASSERT_TRUE(sees("已成功发送 2 项收藏"));
    ASSERT_TRUE(seesNo("选择收藏发送"));

    const QList<devserver::Request> sent = server.requests("/message/send");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].body["content"].text(), "这家店的牛肉面真的很好吃，下次一起去！");
    // This one was collected as a JSON object and must be sent as that text, not as the words
    // shown on its card.
    EXPECT_EQ(sent[1].body["content"].text(), encoded({{"content", "明天的会议改到下午三点，地点不变。"}}));
    EXPECT_EQ(sent[1].body["type"].integer(), 0);
    EXPECT_EQ(sent[1].body["groupId"].integer(), group.id);
    // They arrive by the push, in that order.
    WAIT_FOR(contents(groupChat).size() == 3);
    // Index 0 is the greeting sent before the launch, so index 1 is the first of the two
    // favourites.
    EXPECT_EQ(contents(groupChat).value(1), "这家店的牛肉面真的很好吃，下次一起去！");
}

TEST_F(FavoritesJourney, ClosingTheFirstPageOfTheMePaneEmptiesIt)
{
    launchSynced(wideWindow);
    // In the wide window the page is chosen through these two shared values instead of a pushed
    // route. Nothing was collected in this test, so the empty text marks the page as open.
    currentTabProvider().set(3);
    selectedMeMenuRouteProvider().set("/favorites");
    ASSERT_TRUE(sees("暂无收藏内容"));
    click("返回");
    // With no earlier page in the pane to return to, going back has to clear the chosen route.
    WAIT_FOR(!selectedMeMenuRouteProvider().get());
    EXPECT_TRUE(seesNo("暂无收藏内容"));
}

} // namespace
} // namespace ondrel::test
