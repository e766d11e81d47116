/*
 * Checks three sets of page rules on plain values, without building a window: what a scanned text
 * stands for, which rows a bulk action takes, and how agreement HTML falls into paragraphs. The
 * scan and agreement cases each map one input to one result. The selection case runs one object
 * through a chain of calls, so every expectation there depends on the steps before it.
 */
#include "shared/pages/agreement_text.h"
#include "shared/pages/scanned_code.h"
#include "shared/utils/bulk_selection.h"
#include "support/test.h"

namespace ondrel {
namespace {

TEST(ScannedCode, NamesAUserAGroupALoginOrALink)
{
    using enum ScannedCode::Kind;
    // A user wins over a group when both are given, but an empty or null userId gives way to the
    // group. Values are percent-decoded after the query is split: 1%26isSelf%3Dtrue stays one
    // value, "1&isSelf=true".
    const std::pair<QString, ScannedCode> cases[] = {
        {"https://a.example/download?scan=true&userId=7&groupId=8&qrCode=x", {User, "7"}},
        {"https://a.example/?userId=1%26isSelf%3Dtrue", {User, "1&isSelf=true"}},
        {"http://a.example/?userId=&group_id=8&token=x", {Group, "8"}},
        {"https://a.example/login?code=c&token=t", {Login, "t"}},
        {"https://a.example/qr/a%2Fb?code=", {Login, "a/b"}},
        {"https://a.example/qrLogin", {Link, "https://a.example/qrLogin"}},
        {"https://a.example/news/", {Link, "https://a.example/news/"}},
        {"https://a.example/scan#qrCode=abc&x=1", {Login, "abc"}},
        {"https://[broken/?userId=7", {Link, "https://[broken/?userId=7"}},
        {R"({"userId":7,"groupId":8})", {User, "7"}},
        {R"({"type":"group","userId":null,"groupId":"8"})", {Group, "8"}},
        {R"({"type":"login","qrCode":123456789012})", {Login, "123456789012"}},
        {R"( {"type":"user"} )", {Login, R"({"type":"user"})"}},
        {"qrCode:old qrCode: new ", {Login, "new"}},
        {"app://login?qrCode=abc&from=pc", {Login, "abc"}},
        {"  any text\n", {Login, "any text"}},
    };
    for (const auto& [text, expected] : cases) {
        const ScannedCode code = ScannedCode::parse(text);
        EXPECT_EQ(code.kind, expected.kind) << text.toStdString();
        EXPECT_EQ(code.value, expected.value);
    }
}

TEST(BulkSelection, TicksOutliveTheSearchAndTheActionsTakeOnlyShownRows)
{
    BulkSelection selection;
    selection.reset({"1", "2", "3"});
    selection.toggle("1");
    selection.show({"2", "3"});
    // Row 1 is ticked but hidden here, so this must tick 2 and 3 without touching it.
    selection.toggleAll();
    EXPECT_TRUE(selection.isAllTicked());
    EXPECT_EQ(selection.tickedShown(), QStringList({"2", "3"}));
    selection.toggle("3");
    EXPECT_FALSE(selection.isAllTicked());
    // Row 1 kept its tick while hidden and 3 lost its own, which leaves 1 and 2.
    selection.show({"1", "2", "3"});
    EXPECT_EQ(selection.tickedShown(), QStringList({"1", "2"}));

    // A reload after a delete leaves nothing ticked, and the flag with it.
    selection.setAll(true);
    selection.reset({"2"});
    EXPECT_FALSE(selection.isAllTicked());
    EXPECT_TRUE(selection.tickedShown().isEmpty());
    selection.reset({});
    // With no rows the flag still turns on, so it can't be read as proof that something is ticked.
    selection.toggleAll();
    EXPECT_TRUE(selection.isAllTicked());
    EXPECT_TRUE(selection.tickedShown().isEmpty());
}

TEST(AgreementText, BecomesHeadingsAndParagraphs)
{
    // Entities are decoded once, so &amp;lt; ends as the text &lt; and not as a bracket. The div
    // that holds nothing but a space gives no paragraph, and the list items share one.
    const QList<AgreementText::Paragraph> expected{{"标题", true},    {"一\n二", false},        {"加粗", true},
                                                   {"不算", false},   {"&lt; <b> \"'&", false}, {"甲\n乙", false},
                                                   {"列表之后", true}};
    EXPECT_EQ(AgreementText::paragraphs(
                  "<H2 class=a>标题</H2 ><p>一<BR />二</p><div> <i>&nbsp;</i> </div>"
                  "<p><strong>加粗</strong></p><p><B>不算</B></p>"
                  "<p>&amp;lt; &lt;b&gt; &quot;&#39;&amp;</p><ul><li>甲</li><li>乙</li></ul><h3>列表之后</h3>"),
              expected);
    EXPECT_TRUE(AgreementText::document("100%1 %2", true).contains("<body>100%1 %2</body>"));
}

} // namespace
} // namespace ondrel
