/*
 * Checks that the demonstration's decorations are usable goods and not mere entries. The shop is
 * seeded into the development server, the files are fetched over HTTP from the addresses it lists,
 * and the bytes are decoded as the app would need them: pendants as Lottie animations, bubble
 * skins as images. Prices are read straight from the server's state.
 */
#include "core/media/lottie_animation.h"
#include "devserver/demo/demo.h"
#include "devserver/mall_shop.h"
#include "network/network_fixture.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace ondrel::test {
namespace {

using devserver::MallShop;

class DecorationDemo : public NetworkTest {
protected:
    DecorationDemo() { devserver::demo::seedMallDecorations(server); }

    // Blocks until the reply has finished, with events still running. deleteLater frees the reply
    // only once control is back in the event loop, so its bytes can still be read on the next
    // line.
    QByteArray fetch(const QString& url)
    {
        QNetworkReply* reply = m_network.get(QNetworkRequest(QUrl(url)));
        EXPECT_TRUE(eventually([reply] { return reply->isFinished(); }));
        reply->deleteLater();
        return reply->readAll();
    }

    MallShop& shop = server.state<MallShop>();

private:
    QNetworkAccessManager m_network;
};

} // namespace

TEST_F(DecorationDemo, PendantsTurnAndBubblesStretch)
{
    // Returns a copy of the first decoration of a type. The seed must hold one, as the search
    // result is used unchecked.
    const auto first = [this](int type) {
        return *std::ranges::find_if(shop.decorations, [type](const auto& one) { return one.type == type; });
    };
    const std::unique_ptr<FrameSource> pendant = openLottie(fetch(first(1).fileUrl), {120, 120});
    EXPECT_GT(pendant->frameCount(), 10);
    const auto inked = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qAlpha(image.pixel(x, y)) > 0;
        return count;
    };
    const QImage start = pendant->next().image;
    EXPECT_GT(inked(start), 500);
    // Five frames are passed over, so the first is compared with the seventh. Neighbouring frames
    // might differ too little or not at all.
    for (int frame = 0; frame < 5; ++frame)
        pendant->next();
    EXPECT_NE(start, pendant->next().image);

    // A skin carries the markers of its stretching middle on its top row and left column, and nothing in the corner.
    const QImage skin = QImage::fromData(fetch(first(3).fileUrl));
    ASSERT_FALSE(skin.isNull());
    // The markers must be exactly opaque black, since another colour or a softened edge would not
    // compare equal.
    EXPECT_EQ(skin.pixel(skin.width() / 2, 0), qRgba(0, 0, 0, 255));
    EXPECT_EQ(skin.pixel(0, skin.height() / 2), qRgba(0, 0, 0, 255));
    EXPECT_EQ(qAlpha(skin.pixel(0, 0)), 0);

    // Every kind and level has more than a page, with one that a new account's ¥12.00 buys and one it never can.
    for (int type = 1; type <= 4; ++type)
        for (int level = 1; level <= 3; ++level) {
            // Prices are in cents: 1200 is the ¥12.00 of a new account, and 128'650 is ¥1286.50.
            // Each of the twelve pairs of type and level is checked for itself.
            QList<qint64> prices;
            for (const MallShop::Decoration& one : std::as_const(shop.decorations))
                if (one.type == type && one.vipLevel == level)
                    prices.append(one.cents);
            EXPECT_GT(prices.size(), 20);
            EXPECT_LE(std::ranges::min(prices), 1200);
            EXPECT_GT(std::ranges::max(prices), 128'650);
        }
}

} // namespace ondrel::test
