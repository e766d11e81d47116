/*
 * Covers the owned decorations, first as plain functions from titles and records to cards, then as
 * journeys through the running app. A journey presses a button, checks what the server's profile
 * now holds, and then waits for the client's profile and widgets to catch up. Since the client
 * reloads asynchronously, the server's state is compared at once while most of the client's is
 * awaited.
 */
#include "devserver/mall_shop.h"
#include "features/mall/pages/my_goods_cards.h"
#include "features/mall/pages/my_goods_detail_page.h"
#include "features/message/chat/chat_message_list_host.h"
#include "services/account/account_providers.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/people/avatar_widget.h"
#include "support/app_test.h"

namespace ondrel::test {
namespace {

TEST(OwnedGoods, TheTitleNamesTheKind)
{
    // A title that names no kind, such as "详情" or the empty one, falls back to 1. "背景气泡" holds the
    // words of both 2 and 3, and the background wins.
    const std::pair<const char*, int> cases[] = {
        {"头像挂件", 1}, {"聊天背景", 2}, {"聊天气泡", 3}, {"个性头像", 4}, {"详情", 1}, {"", 1}, {"背景气泡", 2},
    };
    for (const auto& [title, type] : cases)
        EXPECT_EQ(MyGoodsDetailPage::kindOf(title), type) << title;
}

TEST(OwnedGoods, OnlyTheBooleanTrueIsInUse)
{
    // Flattens the cards into texts, with the button after a slash. Section headings and the notes
    // for empty sections are cards too, without a button, so the list also fixes their order.
    const auto texts = [](const QJsonArray& owned) {
        QStringList shown;
        for (const OwnedCard& card : MyGoodsDetailPage::cardsOf(owned))
            shown.append(card.title + (card.button.isEmpty() ? "" : "/" + card.button));
        return shown;
    };
    // A 1 or a "true" is not in use, whatever it seems to say.
    EXPECT_EQ(texts({QJsonObject{{"id", 1}, {"title", "甲"}, {"isEnable", 1}},
                     QJsonObject{{"id", 2}, {"title", "乙"}, {"isEnable", "true"}}}),
              QStringList({"正在用", "当前未穿戴任何装扮（使用默认）", "我的所有装扮", "甲/开始启用", "乙/开始启用"}));
    // The one in use leaves the other section without cards or text; two in use both show.
    EXPECT_EQ(texts({QJsonObject{{"id", 1}, {"title", "甲"}, {"isEnable", true}}}),
              QStringList({"正在用", "甲/恢复默认", "我的所有装扮"}));
    // A missing title is replaced according to use: "默认装扮" for one that is worn, "未知装扮" for one
    // that is not.
    EXPECT_EQ(texts({QJsonObject{{"id", 1}, {"isEnable", true}}, QJsonObject{{"id", 2}, {"isEnable", true}},
                     QJsonObject{{"id", 3}}}),
              QStringList({"正在用", "默认装扮/恢复默认", "默认装扮/恢复默认", "我的所有装扮", "未知装扮/开始启用"}));
    EXPECT_EQ(texts({}), QStringList({"正在用", "当前未穿戴任何装扮（使用默认）", "我的所有装扮", "暂未拥有任何装扮"}));
    // Records without an id are rows of their own all the same.
    QSet<QString> keys;
    for (const OwnedCard& card : MyGoodsDetailPage::cardsOf(
             {QJsonObject{{"title", "甲"}}, QJsonObject{{"title", "乙"}}, QJsonObject{{"id", 0}, {"title", "丙"}}}))
        keys.insert(card.key);
    // Two headings, the note that nothing is worn, and three records make 6. A key shared by two
    // cards would collapse in the set and give less.
    EXPECT_EQ(keys.size(), 6);
}

class OwnedGoodsJourney : public AppTest {
protected:
    OwnedGoodsJourney() : AppTest(Seed::Everything) {}

    // These return references into the server's state, so a journey sees there what was really
    // stored, whatever the client shows.
    devserver::MallShop& shop() { return server.state<devserver::MallShop>(); }
    QJsonObject& profile() { return server.accounts().at(devserver::demo::me).profile; }

    QString fileOf(const QString& title)
    {
        for (const devserver::MallShop::Decoration& decoration : shop().decorations)
            if (decoration.title == title)
                return decoration.fileUrl;
        return {};
    }

    // Visibility counts as well as the source, since a page covered by another may still hold a
    // frame widget.
    static bool wornFrame(const QString& source)
    {
        for (AvatarFrameLottieWidget* frame : descendantsOf<AvatarFrameLottieWidget>(mainWindow()))
            if (frame->isVisible() && frame->source() == source)
                return true;
        return false;
    }
};

TEST_F(OwnedGoodsJourney, APendantIsPutOnAndTakenOff)
{
    launchSignedIn(narrowWindow);
    const QString ring = fileOf("星光环"), amethyst = fileOf("紫晶之环");
    routerProvider().push("/my_goods");
    click("头像挂件");
    ASSERT_TRUE(sees("星光环"));
    EXPECT_EQ(server.lastRequest("/userDecoration/list").query["type"].text(), "1");
    EXPECT_TRUE(isShown("恢复默认"));

    // The star ring is worn and so offers "恢复默认"; this button belongs to the amethyst ring, as the
    // stored profile shows below.
    click("开始启用");
    ASSERT_TRUE(sees("使用成功"));
    EXPECT_EQ(profile()["avatarAccessory"].toString(), amethyst);
    // The list comes again from the server: the amethyst ring is now the one in use.
    WAIT_FOR(rawUserProfileProvider()->first("avatarAccessory").text() == amethyst);
    // The section is told by height: a card above the second heading is in use, one below it is
    // not. The wait covers the reload, after which the other card can be compared at once.
    WAIT_FOR(find("紫晶之环").area.top() < find("我的所有装扮").area.top());
    EXPECT_GT(find("星光环").area.top(), find("我的所有装扮").area.top());

    // The own avatar on the Me tab wears it.
    routerProvider().go("/");
    currentTabProvider().set(3);
    WAIT_FOR(wornFrame(amethyst));
    EXPECT_FALSE(wornFrame(ring));

    routerProvider().push(Path("/my_goods_detail").with("title", "头像挂件"));
    ASSERT_TRUE(sees("紫晶之环"));
    click("恢复默认");
    ASSERT_TRUE(sees("已恢复默认"));
    // Going back to the default removes the key from the profile; it does not leave an empty text
    // there.
    EXPECT_FALSE(profile().contains("avatarAccessory"));
    ASSERT_TRUE(sees("当前未穿戴任何装扮（使用默认）"));
    EXPECT_EQ(server.lastRequest("/userDecoration/setDefault").query["type"].text(), "1");
    routerProvider().go("/");
    WAIT_FOR(!wornFrame(amethyst));
}

TEST_F(OwnedGoodsJourney, AnOpenChatShowsTheBackgroundPutOn)
{
    launchSignedIn(narrowWindow);
    routerProvider().push(Path("/chat").with("id", "group_" + QString::number(devserver::demo::hikersGroup)));
    WAIT_FOR(!descendantsOf<ChatMessageListHost>(mainWindow()).isEmpty());
    ChatMessageListHost* chat = descendantsOf<ChatMessageListHost>(mainWindow()).first();
    // Draws the chat into an image and samples one pixel near its corner, where a change of
    // background shows.
    const auto corner = [chat] { return chat->grab().toImage().pixelColor(4, 4); };
    // The plain colour is the baseline for the last check, so the chat has to come to rest before
    // it is taken.
    settle();
    const QColor plain = corner();

    routerProvider().push(Path("/my_goods_detail").with("title", "聊天背景"));
    ASSERT_TRUE(sees("山间晨雾"));
    EXPECT_TRUE(isShown("当前未穿戴任何装扮（使用默认）"));
    click("开始启用");
    ASSERT_TRUE(sees("使用成功"));
    EXPECT_EQ(profile()["chatBackground"].toString(), fileOf("山间晨雾"));
    WAIT_FOR(rawUserProfileProvider()->first("chatBackground").text() == fileOf("山间晨雾"));
    routerProvider().pop();
    // Visibility is asked first, so the chat is not drawn while the other page still covers it.
    WAIT_FOR(chat->isVisible() && corner() != plain);
}

TEST_F(OwnedGoodsJourney, AChangeGoesOnAfterItsPageHasClosed)
{
    launchSignedIn(narrowWindow);
    const QString amethyst = fileOf("紫晶之环");
    routerProvider().push(Path("/my_goods_detail").with("title", "头像挂件"));
    ASSERT_TRUE(sees("紫晶之环"));
    server.faults().stall("/userDecoration/setDecoration", 1);
    click("开始启用");
    // The request must have reached the server before the page closes; otherwise the test could
    // close the page with nothing yet under way.
    WAIT_FOR(server.faults().stalledCount("/userDecoration/setDecoration") == 1);
    routerProvider().pop();
    ASSERT_TRUE(seesNo("紫晶之环"));
    // Released only once the page is gone, so the answer finds no page to report to.
    server.faults().release();
    // The server has put it on: the toast, the profile and the own avatar follow without the page.
    ASSERT_TRUE(sees("使用成功"));
    WAIT_FOR(rawUserProfileProvider()->first("avatarAccessory").text() == amethyst);
    routerProvider().go("/");
    currentTabProvider().set(3);
    WAIT_FOR(wornFrame(amethyst));
}

TEST_F(OwnedGoodsJourney, AFailedChangeKeepsTheList)
{
    launchSignedIn(narrowWindow);
    routerProvider().push(Path("/my_goods_detail").with("title", "聊天气泡"));
    ASSERT_TRUE(sees("樱花气泡"));
    server.faults().fail("/userDecoration/setDecoration", "装扮已下架", 500, 1);
    click("开始启用");
    ASSERT_TRUE(sees("设置失败: 装扮已下架"));
    EXPECT_TRUE(isShown("当前未穿戴任何装扮（使用默认）"));
    EXPECT_FALSE(profile().contains("chatBubble"));

    // Nothing owned, or a failed list, shows both empty texts; no title asks for pendants.
    routerProvider().push("/my_goods_detail");
    ASSERT_TRUE(sees("详情"));
    // Waits until the request of the page without a title has arrived, so that the failure set
    // next meets the list of the following page and not this one.
    WAIT_FOR(server.lastRequest("/userDecoration/list").query["type"].text() == "1");
    server.faults().fail("/userDecoration/list", "服务器开小差了", 500, 1);
    routerProvider().push(Path("/my_goods_detail").with("title", "个性头像"));
    ASSERT_TRUE(sees("暂未拥有任何装扮"));
    EXPECT_TRUE(isShown("当前未穿戴任何装扮（使用默认）"));
}

} // namespace
} // namespace ondrel::test
