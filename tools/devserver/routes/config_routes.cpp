/*
 * Answers a request for a configuration value with one of the agreement texts, HTML held in a
 * table that is fixed when the program is built. The route looks the key up in that table and
 * needs no server state.
 */
#include "devserver/server.h"

namespace ondrel::devserver {

namespace {

/// Samples for development: the service holds the binding texts.
constexpr std::pair<const char*, const char*> agreements[] = {
    {"TERMS_OF_SERVICE",
     "<h2>欢迎使用 Ondrel</h2>"
     "<p>请在注册或登录前仔细阅读本协议。您开始使用本服务，即表示已理解并同意以下全部内容。</p>"
     "<h3>一、服务内容</h3>"
     "<p>我们为您提供即时消息、群聊、音视频通话、会议与动态分享等服务，并可能随版本更新调整具体功能。</p>"
     "<h3>二、账号与安全</h3>"
     "<p>账号仅限您本人使用，不得出借、转让或出售。请妥善保管密码与验证码，发现异常登录时请立即修改密码。</p>"
     "<h3>三、使用规范</h3>"
     "<ul><li>不得发布违法、欺诈或侵犯他人权益的内容；</li><li>不得骚扰他人或批量发送垃圾信息；</li>"
     "<li>不得干扰服务的正常运行。</li></ul>"
     "<h3>四、协议的变更与终止</h3>"
     "<p>协议如有重要变更，我们会提前通过系统通知告知您。您可以随时在设置中注销账号。</p>"},
    {"PRIVACY_POLICY", "<h2>我们如何对待您的信息</h2>"
                       "<p>我们只收集提供服务所必需的信息，并且不会将其出售给任何人。</p>"
                       "<h3>一、我们收集的信息</h3>"
                       "<p>注册时的手机号码，您主动填写的昵称与头像，以及用于保护账号安全的设备型号和登录记录。</p>"
                       "<h3>二、设备权限</h3>"
                       "<p>相机与麦克风仅在您拍摄、扫码、录音或通话时使用。</p>"
                       "<h3>三、您的权利</h3>"
                       "<p>您可以随时查阅、更正或删除个人信息，也可以在设置中注销账号。</p>"},
    {"MEMBER_SERVICE_AGREEMENT",
     "<h3>一、会员权益</h3><p>会员在有效期内享有购买页面所列的权益，权益自支付成功时生效。</p>"
     "<h3>二、期限与续费</h3><p>会员到期后不会自动续费。有效期内再次购买，期限将顺延。</p>"
     "<h3>三、退款</h3><p>会员属于虚拟服务，开通后除法律另有规定外不予退款。</p>"},
    {"USER_RECHARGE_AGREEMENT", "<h3>一、充值</h3><p>请在支付前核对账号与金额。充值成功后，余额将即时到账。</p>"
                                "<h3>二、使用</h3><p>余额可用于红包、转账与商城消费，每一笔收支都可以在账单中查询。</p>"
                                "<h3>三、未成年人</h3><p>未成年人应在监护人同意后充值。</p>"},
    {"BEAUTIFU_MARK_RULE", "<h3>一、靓号的使用</h3><p>靓号启用后将代替原号码展示，其他用户可以通过靓号找到您。</p>"
                           "<h3>二、归属与回收</h3><p>靓号不得私下转让。到期或账号注销后，靓号将被回收。</p>"},
};

} // namespace

void addConfigRoutes(Server& server)
{
    // Access::Anyone opens the route to callers who have not signed in, since the terms ask to be
    // read before registering or signing in.
    server.get(
        "/systemConfig/getValueByKey",
        [](const Request& request) {
            // A linear search over the few entries. Keys are compared letter for letter, so a
            // client must send them exactly as the table spells them.
            for (const auto& [key, html] : agreements)
                if (request.query["key"].text() == key)
                    return QString(html);
            // Reached only when no entry matched; there is no default text.
            throw Refusal("配置不存在");
        },
        Access::Anyone);
}

} // namespace ondrel::devserver
