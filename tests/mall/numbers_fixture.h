#pragma once

#include "devserver/mall_shop.h"
#include "devserver/security.h"
#include "devserver/wallets.h"
#include "features/mall/pages/tabs/number_plaza_tab.h"
#include "shared/widgets/window/app_scaffold.h"
#include "support/app_test.h"

namespace ondrel::test {

using devserver::demo::me;
using devserver::demo::payPassword;

/// The numbers of the demonstration on sale, and a user who pays with `payPassword` and holds ¥1000.
class NumberShop : public AppTest {
protected:
    NumberShop()
    {
        devserver::demo::seedMallNumbers(server);
        server.state<devserver::Security>().setPayPassword(me, payPassword);
        server.accounts().at(me).profile["hasPayPassword"] = true;
        server.state<devserver::Wallets>().cents[me] = 100'000;
    }

    devserver::MallShop& shop() { return server.state<devserver::MallShop>(); }

    devserver::MallShop::Number& numberOf(const QString& mark)
    {
        const auto found = std::ranges::find(shop().numbers, mark, &devserver::MallShop::Number::mark);
        EXPECT_NE(found, shop().numbers.end()) << mark.toStdString();
        return *found;
    }

    qint64 balance() { return server.state<devserver::Wallets>().balanceOf(me); }

    /// The plaza as the mall page shows it.
    void openPlaza()
    {
        auto* page = new AppScaffold;
        page->setBody(new NumberPlazaTab(colors::card, colors::text, colors::secondaryText));
        routerProvider().navigator()->push(pageLayer(page));
        settle();
    }

    /// The detail of a number of the shop, as a tile opens it.
    void openDetail(const QString& mark)
    {
        const devserver::MallShop::Number& number = numberOf(mark);
        routerProvider().push(Path("/premium_number_detail")
                                  .with("number", number.mark)
                                  .with("price", PremiumNumberApiService::priceText(double(number.cents) / 100))
                                  .with("id", QString::number(number.id))
                                  .with("beType", number.beType));
        settle();
    }

    /// The query values of the requests on `path`, oldest first.
    QList<QJsonObject> queries(const QString& path)
    {
        QList<QJsonObject> found;
        for (const devserver::Request& request : server.requests(path))
            found.append(request.query.object());
        return found;
    }
};

} // namespace ondrel::test
