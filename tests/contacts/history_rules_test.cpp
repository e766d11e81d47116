/*
 * Checks the pure rules behind the chat history search: which picture a message may show, what its
 * viewer opens, and how summaries and times read. No app or server is started; messages are built
 * by hand and the current time is passed in. The thumbnail rules depend on who sent a message and
 * from which device, since a local path means something only on the machine that wrote it.
 */
#include "features/contacts/chat_history_search.h"
#include "support/test.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace ondrel::test {
namespace {

// isSelf and extraJson keep their defaults, so the message does not count as the account's own.
MessageEntity media(const QString& content, int messageType = 1)
{
    return {.content = content, .messageType = messageType};
}

TEST(HistoryRules, ReadsOnlyTheAccountsOwnLocalFiles)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath("own.png");
    // The file only has to exist, so it is created and left empty; the temporary QFile closes it
    // at the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    const QString localJson = Json(QJsonObject{{"url", file}}).encode();
    // Marks a message as sent from this machine. Own messages without it may not show a local
    // path.
    const QString sentHere = Json(QJsonObject{{"virtualSeqNo", 3}}).encode();
    using Kind = ChatHistorySearch::Thumbnail::Kind;
    struct Case {
        MessageEntity message;
        Kind kind;
        QString source;
    };
    // A thumbnail or poster is preferred to the full address. An empty address means there is
    // nothing to show, None, while one that is present but unusable, such as a number or a foreign
    // path, is Broken.
    const QList<Case> cases{
        {media(R"({"thumbUrl":"http://a/t.jpg","url":"http://a/o.jpg"})"), Kind::Picture, "http://a/t.jpg"},
        {media(R"({"poster":"http://a/p.jpg","videoUrl":"http://a/v.mp4"})", 4), Kind::Picture, "http://a/p.jpg"},
        {media("data:image/png;base64,iVBORw0KGgo="), Kind::Picture, "data:image/png;base64,iVBORw0KGgo="},
        {media(R"({"url":""})"), Kind::None, ""},
        // Another user's message can name any file of this machine.
        {media(localJson), Kind::Broken, ""},
        {media(file), Kind::Broken, ""},
        {{.content = localJson, .isSelf = true, .messageType = 1, .extraJson = sentHere}, Kind::Picture, file},
        // Sent from another device of the account: the path is not this machine's.
        {{.content = localJson, .isSelf = true, .messageType = 1}, Kind::Broken, ""},
        {media(R"({"url":7})"), Kind::Broken, ""},
    };
    for (const Case& one : cases) {
        const auto thumbnail = ChatHistorySearch::thumbnailOf(one.message);
        EXPECT_EQ(thumbnail.kind, one.kind) << one.message.content.toStdString();
        EXPECT_EQ(thumbnail.source, one.source) << one.message.content.toStdString();
    }

    // The viewer takes the full picture, and never another user's local file.
    EXPECT_EQ(ChatHistorySearch::viewerOf(media(R"({"thumbUrl":"http://a/t.jpg","originUrl":"http://a/o&1.jpg"})"))
                  ->toString(),
              "/photo_viewer?url=http%3A%2F%2Fa%2Fo%261.jpg&canSave=true");
    // A video is opened from videoUrl even if url is set, and its poster alone is not enough to
    // open a player.
    EXPECT_EQ(ChatHistorySearch::viewerOf(media(R"({"videoUrl":"http://a/v.mp4","url":"x"})", 4))->toString(),
              "/video_player?url=http%3A%2F%2Fa%2Fv.mp4&canSave=true");
    EXPECT_FALSE(ChatHistorySearch::viewerOf(media(R"({"poster":"http://a/p.jpg"})", 4)));
    EXPECT_FALSE(ChatHistorySearch::viewerOf(media(localJson)));
}

TEST(HistoryRules, SummariesAndTimes)
{
    EXPECT_EQ(ChatHistorySearch::summaryOf(media("{}", 1)), "[图片]");
    EXPECT_EQ(ChatHistorySearch::summaryOf(media("{}", 4)), "[视频]");
    EXPECT_EQ(ChatHistorySearch::summaryOf(media(R"({"name":"预算.xlsx"})", 2)), "[文件] 预算.xlsx");
    // Content that is no JSON is not taken for a file name, even if it looks like one; the general
    // label stands in.
    EXPECT_EQ(ChatHistorySearch::summaryOf(media("预算.xlsx", 2)), "[文件] 文件");
    EXPECT_EQ(ChatHistorySearch::summaryOf(media("早上好", 0)), "早上好");

    // A fixed Wednesday morning, so that each expected text can be worked out by hand.
    const QDateTime now(QDate(2024, 6, 12), QTime(8, 0));
    // Negative hours lie in the future.
    const auto at = [&](qint64 hoursAgo) { return now.addSecs(-hoursAgo * 3600).toMSecsSinceEpoch(); };
    const auto shown = [&](qint64 hoursAgo) {
        return ChatHistorySearch::rowTime(at(hoursAgo), now.toMSecsSinceEpoch());
    };
    const QString sixDaysAgo = QLocale(QLocale::Chinese, QLocale::China).dayName(now.addDays(-6).date().dayOfWeek());
    EXPECT_EQ(shown(9), "23:00"); // yesterday by the calendar, but within 24 hours
    // Thirty hours back is 02:00 on the 11th: past the 24 hours that show a bare time, but still
    // yesterday.
    EXPECT_EQ(shown(30), "昨天 02:00");
    // Six days back still shows the weekday; at seven the full date takes over.
    EXPECT_EQ(shown(6 * 24), sixDaysAgo + " 08:00");
    EXPECT_EQ(shown(7 * 24), "2024-06-05 08:00");
    // Thirty hours ahead is Thursday the 13th at 14:00, so a time in the future gets its weekday
    // too.
    EXPECT_EQ(shown(-30), QLocale(QLocale::Chinese, QLocale::China).dayName(4) + " 14:00");
    // Zero means no time and gives an empty text instead of a date in 1970.
    EXPECT_EQ(ChatHistorySearch::rowTime(0, now.toMSecsSinceEpoch()), "");

    const qint64 seconds = now.toSecsSinceEpoch();
    // sendTime wins over timestamp when both are set. It is given here in seconds, while the
    // timestamp below is in milliseconds, and both come out as the same minute.
    EXPECT_EQ(ChatHistorySearch::cellTime({.timestamp = 5, .sendTime = seconds}), "2024-06-12 08:00");
    EXPECT_EQ(ChatHistorySearch::cellTime({.timestamp = seconds * 1000}), "2024-06-12 08:00");
    EXPECT_EQ(ChatHistorySearch::cellTime({}), "");
}

} // namespace
} // namespace ondrel::test
