/*
 * Prepares the server in its constructor, before a test signs in, and then gives tests direct
 * access to the shop, the wallets and the balance as the server holds them.
 */
#pragma once

#include "devserver/mall_shop.h"
#include "devserver/security.h"
#include "devserver/wallets.h"
#include "support/app_test.h"

namespace ondrel::test {

/// The VIP centre against the demonstration packages, with `me` able to pay and no orders yet.
class VipCentre : public AppTest {
protected:
    static constexpr char password[] = "246810";

    VipCentre()
    {
        devserver::demo::seedMallVip(server);
        shop().orders.clear();
        // Both are needed: the server compares the password, while the profile's flag lets the
        // client show the keypad instead of the prompt to set one.
        server.state<devserver::Security>().setPayPassword(devserver::demo::me, password);
        server.accounts().at(devserver::demo::me).profile["hasPayPassword"] = true;
        // Money is counted in hundredths, so this adds ¥1000; a package at ¥58 takes 5800.
        wallets().change(server, devserver::demo::me, 100'000);
    }

    void open()
    {
        routerProvider().push("/vip_center");
        WAIT_FOR(location() == "/vip_center");
    }

    /// The commodity of this level and duration.
    qint64 commodityId(int level, const QString& duration)
    {
        for (const devserver::MallShop::Commodity& commodity : shop().commodities)
            if (commodity.memberLevel == level && commodity.productText == duration)
                return commodity.id;
        return 0;
    }

    qint64 balance() { return wallets().balanceOf(devserver::demo::me); }
    devserver::MallShop& shop() { return server.state<devserver::MallShop>(); }
    devserver::Wallets& wallets() { return server.state<devserver::Wallets>(); }
};

} // namespace ondrel::test
