/*
 * Charges the requesting user's wallet for a purchase, with a `Refusal` thrown at the first check
 * that fails.
 */
#include "devserver/checkout.h"

#include "devserver/security.h"

namespace ondrel::devserver {

void checkPayPassword(Server& server, const Request& request)
{
    const Security& security = server.state<Security>();
    if (!security.checksPayPassword(request.userId, request.param("payPassword").text()))
        throw Refusal(security.hasPayPassword(request.userId) ? "支付密码错误" : "请先设置支付密码");
}

void checkout(Server& server, const Request& request, qint64 cents, BillKind kind)
{
    checkPayPassword(server, request);
    Wallets& wallets = server.state<Wallets>();
    // A balance equal to `cents` is enough: 600 pays for 600 and leaves 0. The debit goes to
    // `change` as a negative amount.
    if (wallets.balanceOf(request.userId) < cents)
        throw Refusal("余额不足");
    wallets.change(server, request.userId, -cents, {kind});
}

} // namespace ondrel::devserver
