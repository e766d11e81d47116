/*
 * Checks what message bubbles draw, copy, open and play, using messages that travel through the
 * simulated server into a real group chat. Tests find a bubble by its visible text, act on it with
 * the mouse or its menu, and then look at the clipboard, the saved files or the server's requests.
 * One test bypasses the server and hands prepared rows straight to the list. The closing tests
 * call pure functions for media size, skin stretching and forward previews.
 */
#include "chat/chat_test.h"
#include "chat/hostile_rows.h"
#include "features/message/bubbles/bubble_skin.h"
#include "features/message/bubbles/media_bodies.h"
#include "services/message/merged_record.h"
#include "services/message/voice_playback.h"
#include "support/opened_files.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace ondrel::test {

namespace {

class Bubbles : public ChatTest {
protected:
    void SetUp() override
    {
        launchSynced();
        open(groupChat);
    }

    // The type number decides which body is built; content is encoded as JSON, just as the chat
    // receives it. The message reaches the list later, so callers wait before they touch it.
    void receive(int type, const QJsonObject& content, const QJsonObject& extra = {})
    {
        world.send(peer, groupChat, {Json(content).encode(), type, extra});
    }

    QString photo()
    {
        return devserver::publishPicture(server, "a.png", [] { return QImage(picture(1)); });
    }

    static QString clipboard() { return QGuiApplication::clipboard()->text(); }

    // Gives empty bytes when the file cannot be opened, so a missing file fails a comparison with
    // real contents instead of stopping the test.
    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    devserver::Group& group = world.createGroup("爬山队", peer, {me});
    const QString groupChat = devserver::World::chatOf(group);
};

} // namespace

TEST_F(Bubbles, EachTypeGetsItsOwnBody)
{
    // Pairs a server type number and content with a text by which the finished bubble is found. A
    // type that fell back to another body would lack that text and time out under its own trace.
    struct Case {
        int type;
        QJsonObject content;
        const char* shown;
    };
    const Case cases[] = {
        {1, {{"url", photo()}}, "图片消息"},
        {2, {{"name", "路线.pdf"}, {"size", "2MB"}}, "文件 (2MB)"},
        {3, {{"url", photo()}, {"duration", 7}}, "7\""},
        {4, {{"videoUrl", photo()}}, "视频消息"},
        {5, {{"userId", 7}, {"nickName", "甲"}}, "个人名片"},
        {6, {{"groupId", 7}, {"groupName", "乙"}}, "群名片"},
        {7, {{"imageUrl", photo()}}, "表情消息"},
        {8, {{"duration", "一年"}}, "套餐: 一年"},
        {9, {{"beType", 1}}, "群靓号购买"},
        {22, {{"id", 5}, {"status", 1}, {"inviteeStatus", 2}, {"adminStatus", 1}}, "等待管理员审核"},
        {23, {{"count", 3}}, "共 3 条"},
        {24, {{"price", 6}}, "¥6"},
        {21, {{"name", "新群"}}, "群聊 \"新群\" 已创建"},
        {25, {{"packetId", "p1"}, {"remark", "红包来了"}}, "红包来了"},
        {27, {{"transferId", "t1"}, {"amount", "9.90"}}, "¥9.90"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.shown);
        receive(each.type, each.content);
        WAIT_FOR(!inChat(each.shown).isNull());
        // Pictures in the list are requested scaled down to a width of 800. The wait is needed
        // because the request goes out after the bubble has appeared.
        if (each.type == 1)
            WAIT_FOR(server.lastRequest(QUrl(each.content["url"].toString()).path())
                         .query["x-oss-process"]
                         .text()
                         .startsWith("image/resize,w_800"));
    }
}

TEST_F(Bubbles, HostileContentIsDrawnAsData)
{
    const QString secret = picture(3);
    // An empty chat hides its list once it has loaded, and a chat still loading puts its history in place of these
    // rows: either way they would never be laid out, and their pictures never asked for.
    world.send(peer, groupChat, {"开始"});
    WAIT_FOR(!inChat("开始").isNull());
    for (const MessageEntity& row : hostileRows(secret, 100'000)) {
        // The rows are shown one at a time, and grab() paints at once, so each is laid out and
        // drawn before the next replaces it.
        list().setMessages({row});
        list().grab();
    }
    // The path went to the server as a relative address instead of being opened.
    WAIT_FOR(server.requestCount(secret) > 0);
}

TEST_F(Bubbles, TextIsSelectedAndCopiedWithItsEmojiAsWritten)
{
    const QString text = "你好#憨笑;😀 world";
    world.send(peer, groupChat, {text});
    choose(text, "复制");
    ASSERT_TRUE(sees("已复制文本"));
    EXPECT_EQ(clipboard(), text);
    settle();

    const QRect area = inChat(text);
    // The width allows for the plain text plus two emoji of up to 28 pixels each and a slack of 3.
    // Drawn as written, the token #憨笑; would not fit.
    EXPECT_LT(area.width(), textWidth("你好 world", styles::body) + 2 * 28 + 3);
    // Starts just after the first character and ends beyond the bubble's right edge, so the
    // selection takes in all but 你. Copying gives back the token as typed and not the emoji drawn
    // for it.
    drag({area.left() + textWidth("你", styles::body), area.center().y()}, {area.width() + 40, 0});
    press(Qt::CTRL | Qt::Key_C);
    EXPECT_EQ(clipboard(), text.sliced(1));

    QGuiApplication::clipboard()->clear();
    // A click elsewhere drops the selection. The clipboard was emptied first, so a copy that still
    // found selected text would show.
    clickAt(list().mapTo(mainWindow(), list().rect().center()));
    press(Qt::CTRL | Qt::Key_C);
    EXPECT_EQ(clipboard(), "");
}

TEST_F(Bubbles, SavesPicturesAndOpensFilesInAFolderOfTheirOwn)
{
    // Has to exist before the file is opened, since the opened paths are read from it.
    const OpenedFiles opened;
    // The name tries to climb out of the download folder. Its last part alone may be used, inside
    // a folder whose name starts with "download-", and the file must not be executable.
    receive(2, {{"name", "../../x.txt"}, {"url", devserver::publish(server, "x.txt", "内容")}});
    choose("文件卡片", "下载并打开");
    WAIT_FOR(opened.paths.size() == 1);
    const QFileInfo file(opened.paths.first());
    EXPECT_EQ(file.fileName(), "x.txt");
    EXPECT_TRUE(file.dir().dirName().startsWith("download-"));
    EXPECT_FALSE(file.isExecutable());
    EXPECT_EQ(bytesOf(file.filePath()), "内容");

    receive(1, {{"url", devserver::publish(server, "b.png", bytesOf(picture(2)))}});
    choose("图片消息", "保存到本地");
    chooseFiles({homeDir() + "/saved.png"});
    ASSERT_TRUE(sees("保存成功"));
    // Equal bytes mean that the published original was saved, not the scaled or re-encoded picture
    // the bubble shows.
    EXPECT_EQ(bytesOf(homeDir() + "/saved.png"), bytesOf(picture(2)));
}

TEST_F(Bubbles, TheGroupsBansBindOnlyOrdinaryMembers)
{
    world.changeGroup(group, {{"isForbidForward", true}, {"isForbidSave", true}, {"isForbidCollect", true}});
    receive(1, {{"url", photo()}});
    WAIT_FOR(!inChat("图片消息").isNull());
    // Counts how many of the three restricted items the menu offers, from 0 to 3. It opens and
    // closes the menu on each call, so the waits below see a changed group or role as soon as it
    // has synced.
    const auto offered = [] {
        settle();
        clickAt(inChat("图片消息").center(), Qt::RightButton);
        // Proves that the menu is open; without it a count of 0 could simply mean no menu. It is
        // EXPECT because ASSERT returns without a value, which a lambda returning int does not
        // allow.
        EXPECT_TRUE(sees("多选"));
        const int count = isShown("转发") + isShown("收藏") + isShown("保存到本地");
        press(Qt::Key_Escape);
        return count;
    };
    WAIT_FOR(offered() == 0);
    world.changeMember(group, me, {.isManager = true});
    WAIT_FOR(offered() == 3);
}

TEST_F(Bubbles, PlaysAVoiceAndCollectsASticker)
{
    // A real recording is needed here, because the playing id is awaited after the click. Other
    // tests get by with a photo's address, as they just draw the bubble.
    receive(3, {{"url", devserver::demo::publishSample(server, "voice.m4a")}, {"duration", 3}});
    click("3\"");
    WAIT_FOR(playingAudioIdProvider()->has_value());
    choose("3\"", "切换为听筒播放");
    ASSERT_TRUE(sees("已切换为听筒播放模式"));

    receive(7, {{"imageUrl", photo()}, {"thumbUrl", photo()}});
    choose("表情消息", "收藏表情");
    ASSERT_TRUE(sees("已添加到表情包"));
    EXPECT_EQ(server.lastRequest("/user/sticker/collect").body["content"].decoded()["stickerSource"].text(), "USER");
}

TEST_F(Bubbles, AnOwnMessageTurnsReadOnTheReceipt)
{
    // Moves from the group to the one-to-one chat, whose own messages carry the read mark.
    open(chat);
    say("你好");
    // The bubble can appear before the server has stored the message. A receipt sent at that point
    // would cover nothing, and the mark would stay unread.
    WAIT_FOR(!inChat("未读").isNull() && !world.messageIds(chat).isEmpty());
    world.markRead(peer, chat);
    WAIT_FOR(!inChat("已读").isNull());
}

TEST(BubbleShapes, MediaKeepTheirShapeWithinTheBox)
{
    // Sizes scale to fit 200 by 260, and no side falls below 75. So 4000 by 1000 would become 200
    // by 50 and is raised to 75, and 100 by 1000 would be 26 wide and is raised likewise. A size
    // with a zero side gives 180 by 135.
    const std::pair<QSizeF, QSize> cases[] = {{{1000, 500}, {200, 100}}, {{4000, 1000}, {200, 75}},
                                              {{500, 1000}, {130, 260}}, {{100, 1000}, {75, 260}},
                                              {{0, 5}, {180, 135}},      {{1e308, 1e-9}, {200, 75}}};
    for (const auto& [pixels, box] : cases)
        EXPECT_EQ(calculateMediaDisplaySize(pixels), box);
}

TEST(BubbleShapes, ASkinStretchesBetweenItsMarkersElseInThirds)
{
    QImage skin(30, 30, QImage::Format_ARGB32);
    skin.fill(Qt::red);
    // Without markers the middle third stretches: 30 / 3 = 10 on each axis.
    EXPECT_EQ(NinePatch::of(skin).stretchRect, QRectF(10, 10, 10, 10));
    // Black pixels on the top edge mark the columns and those on the left edge the rows. The marks
    // at 4 and 8 count as first and last, so the width is 8 - 4 + 1 = 5; the single mark at 20
    // gives a height of 1.
    for (const QPoint marker : {QPoint(4, 0), QPoint(8, 0), QPoint(0, 20)})
        skin.setPixelColor(marker, Qt::black);
    const NinePatch patch = NinePatch::of(skin);
    EXPECT_EQ(patch.stretchRect, QRectF(4, 20, 5, 1));

    QImage drawn(120, 60, QImage::Format_ARGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    patch.paint(painter, drawn.rect(), skin);
    painter.end();
    // An all-red result shows two things at once: no white is left, so the patch covers the whole
    // target, and no black is left, so the marker pixels are not drawn. The painter has to end
    // before the image is read.
    EXPECT_EQ(drawn.copy(), [&] {
        QImage red = drawn;
        red.fill(Qt::red);
        return red;
    }());
}

TEST(MergedRecordPreview, TheTypeDecidesBeforeTheContentsKeys)
{
    // The content's url key alone would read as a picture, as the second case shows. The explicit
    // type 2 wins over it and gives 文件, with the sender in front.
    EXPECT_EQ(formatForwardPreviewText(QJsonObject{{"type", 2}, {"sender", "甲"}, {"content", R"({"url":"x"})"}}),
              "甲: [文件]");
    EXPECT_EQ(formatForwardPreviewText(QJsonObject{{"content", R"({"url":"x"})"}}), "[图片]");
}

} // namespace ondrel::test
