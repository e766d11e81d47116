/*
 * Takes pictures of the mall's decoration tabs, of a purchase from sheet to success, and of a chat
 * background's preview. Before each picture a text of the new tab or sheet is awaited, so the one
 * before isn't caught instead.
 */
#include "devserver/wallets.h"
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, MallDecorations)
{
    launchSignedIn(GetParam());
    routerProvider().push("/mall");
    ASSERT_TRUE(sees("Ondrel商城"));
    shot("mall-plaza");
    click("头像挂件");
    ASSERT_TRUE(sees("精美头像挂件，购买后立即生效。"));
    shot("mall-pendants");
    click("SVIP");
    ASSERT_TRUE(sees("星环"));
    click("聊天背景");
    ASSERT_TRUE(sees("晨雾山谷"));
    shot("mall-backgrounds");
    click("聊天气泡");
    ASSERT_TRUE(sees("精美聊天气泡，购买后立即生效。"));
    shot("mall-bubbles");
    click("个性头像");
    ASSERT_TRUE(sees("精美个性头像，购买后立即生效。"));
    click("至尊");
    ASSERT_TRUE(sees("少年"));
    shot("mall-avatars");
}

TEST_P(Shots, MallDecorationPurchase)
{
    launchSignedIn(GetParam());
    routerProvider().push("/mall");
    click("头像挂件");
    click("流光");
    ASSERT_TRUE(sees("购买后立即生效"));
    shot("mall-sheet");
    click("立即购买");
    ASSERT_TRUE(sees("请输入支付密码"));
    // No button is pressed afterwards: the sixth digit completes the password and sends the
    // purchase.
    type("123456");
    ASSERT_TRUE(sees("购买成功！"));
    shot("mall-success");
}

TEST_P(Shots, MallBackgroundPreview)
{
    launchSignedIn(GetParam());
    routerProvider().push("/mall");
    click("聊天背景");
    click("晨雾山谷");
    ASSERT_TRUE(sees("哈哈哈哈哈哈"));
    shot("mall-preview");
}

} // namespace ondrel::test
