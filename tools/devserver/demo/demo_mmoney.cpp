#include "core/common/clock.h"
#include "devserver/demo/demo.h"
#include "devserver/world/world.h"

namespace ondrel::devserver::demo {

void seedWallet(Server& server)
{
    // A recharge asked for two days ago, and the answer of customer service.
    World& world = server.state<World>();
    const QString chat = World::chatOf(me, customerService);
    const qint64 twoDaysAgo = nowMs() - 48 * 3'600'000LL;
    world.send(me, chat, {R"({"cardTitle":"翎币充值","coins":"300翎币","price":"300.00"})", 24, {}, twoDaysAgo});
    world.send(customerService, chat, {"已收到您的充值申请，请稍候，客服将为您办理。", 0, {}, twoDaysAgo + 60'000});
}

} // namespace ondrel::devserver::demo
