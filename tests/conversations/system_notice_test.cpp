#include "features/message/pages/system_notice.h"
#include "support/test.h"

namespace ondrel {
namespace {

/// Blocks joined by "|", bold runs in stars, pictures in brackets.
QString outline(const QString& html)
{
    QStringList blocks;
    for (const auto& block : NoticeDocument::parse(html).blocks) {
        QString text = block.imageUrl.isEmpty() ? "" : '[' + block.imageUrl + ']';
        for (const auto& run : block.runs)
            text += run.isBold ? '*' + run.text + '*' : run.text;
        blocks.append(text);
    }
    return blocks.join('|');
}

TEST(SystemNotice, ReadsItsPartOfHtml)
{
    const std::pair<const char*, const char*> cases[] = {
        {"无段落<b>也显示</b>😀", "无段落也显示"},
        {"散文<P class=a>一<br>二<BR>三</P>散文<p>四\n五</p>", "一\n二三|四\n五"},
        {"<p>前<STRONG id=x>粗<i>体</i></STRONG>后</p>", "前*粗体*后"},
        {"<p>&lt;strong&gt;a&lt;/strong&gt;&nbsp;&amp;</p>", "*a* &amp;"},
        {"<p>上<img alt='' src='a.png'/>中<IMG src=b.png>下</p>", "上|[a.png]|中|[b.png]|下"},
        {"<p> <strong></strong> </p><p></p>", ""},
    };
    for (const auto& [html, expected] : cases)
        EXPECT_EQ(outline(html), expected) << html;
    EXPECT_EQ(NoticeDocument::parse("<img src=a><p><img src=b><img src=b></p>").images, QStringList({"a", "b", "b"}));
}

TEST(SystemNotice, DecodesLooseBase64AndKeepsAnythingElse)
{
    const QString html = "<p>你好???好>></p>";
    const QString loose = html.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    EXPECT_EQ(decodeRichText(html.toUtf8().toBase64()), html);
    EXPECT_EQ(decodeRichText(loose.left(5) + "\r\n " + loose.mid(5)), html);
    for (const QString& other : {html, QString("/w=="), QString("5L0="), QString("a b-c_d")})
        EXPECT_EQ(decodeRichText(other), other);
}

TEST(SystemNotice, ACardTakesItsTextsAndTime)
{
    const auto card = NoticeCard::from({.content = "正文", .extraJson = R"({"title":"【新】A·B🎉","intro":"摘要"})"});
    EXPECT_EQ(card.title + card.text, "[新]A-B摘要");
    const auto bare = NoticeCard::from({.content = "正文", .extraJson = "[1]"});
    EXPECT_EQ(bare.title + bare.text, "系统消息正文");

    const QDateTime now({2026, 6, 1}, {10, 0});
    const auto at = [&](QDate date, QTime time) {
        return formatNoticeTime(QDateTime(date, time).toMSecsSinceEpoch(), now);
    };
    EXPECT_EQ(at({2026, 6, 1}, {9, 5}), "09:05");
    EXPECT_EQ(at({2026, 5, 31}, {21, 30}), "昨天 21:30");
    EXPECT_EQ(at({2020, 3, 3}, {8, 0}), "3/3 08:00");
    EXPECT_EQ(formatNoticeTime(0), "");
}

} // namespace
} // namespace ondrel
