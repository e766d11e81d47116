#include "chat/chat_test.h"
#include "devserver/demo/demo.h"
#include "devserver/mall_shop.h"
#include "devserver/security.h"
#include "services/account/account_providers.h"
#include "shared/theme/theme.h"

namespace ondrel::test {
namespace {

class BubbleInChat : public ChatTest {
protected:
    BubbleInChat()
    {
        devserver::demo::seedMallDecorations(server);
        server.state<devserver::Security>().setPayPassword(me, devserver::demo::payPassword);
        server.accounts().at(me).profile["hasPayPassword"] = true;
    }

    /// The darkest pixel of a text as the chat shows it, and how many of its pixels are the plain own bubble's.
    static std::pair<int, int> inkOf(const QString& text)
    {
        const QRect area = inChat(text);
        if (area.isNull())
            return {255, 0};
        const QImage shot = mainWindow()->grab().toImage();
        const double ratio = shot.devicePixelRatio();
        int darkest = 255, plain = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = shot.pixelColor(QPointF(x, y).toPoint() * ratio);
                darkest = std::min(darkest, pixel.value());
                plain += pixel.rgb() == ondrel::colors::ownBubble.get().rgb();
            }
        return {darkest, plain};
    }
};

} // namespace

TEST_F(BubbleInChat, ABoughtSkinIsWornWithDarkText)
{
    launchSynced();
    world.send(peer, chat, {"在吗"});
    open(chat);
    // Without a skin the own text is white on the own colour.
    say("先看看");
    WAIT_FOR(!inChat("先看看").isNull());
    settle();
    EXPECT_GT(inkOf("先看看").first, 200);
    EXPECT_GT(inkOf("先看看").second, 0);

    routerProvider().push("/mall");
    click("聊天气泡");
    click("薄荷");
    click("立即购买");
    type(devserver::demo::payPassword);
    ASSERT_TRUE(sees("购买成功！"));
    click("去使用");
    ASSERT_TRUE(sees("开始启用"));
    click("开始启用");
    ASSERT_TRUE(sees("使用成功"));
    const auto& shop = server.state<devserver::MallShop>();
    const QString skin = std::ranges::find(shop.decorations, "薄荷", &devserver::MallShop::Decoration::title)->fileUrl;
    WAIT_FOR(rawUserProfileProvider()->first("chatBubble").text() == skin);

    routerProvider().go("/");
    open(chat);
    say("新气泡");
    // The skin comes, and the text on it turns dark.
    WAIT_FOR(inkOf("新气泡").first < 100);
    EXPECT_EQ(inkOf("新气泡").second, 0);
}

} // namespace ondrel::test
