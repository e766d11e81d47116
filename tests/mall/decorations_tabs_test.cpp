/*
 * Follows a decoration from its record to the screen: reading prices and file addresses, painting
 * previews into an image, and using the carousel, level chips and grid of the mall page. The
 * record tests need no window; the others start the signed-in app, and the two painting tests then
 * judge single pixels. The page tests go through openWith, which fixes the server's reply before
 * the app starts and returns once the grid holds as many items as were sent.
 */
#include "devserver/demo/demo.h"
#include "devserver/mall_shop.h"
#include "features/mall/pages/tabs/decoration_kinds.h"
#include "features/mall/widgets/avatar_frame_widget.h"
#include "features/mall/widgets/mall_banner_swiper.h"
#include "features/mall/widgets/mall_item_grid.h"
#include "shared/kit/layout.h"
#include "support/app_test.h"

namespace ondrel::test {
namespace {

class DecorationTabs : public AppTest {
protected:
    void openWith(const QString& tab, const QJsonArray& records)
    {
        // The reply hangs on the path alone, so another tab or level gets the same records. It has
        // to be set before the tab is opened, or the first load would miss it.
        server.faults().answer("/decoration/page", QJsonObject{{"records", records}});
        launchSignedIn(narrowWindow);
        routerProvider().push("/mall");
        click(tab);
        // The grid may not exist yet, hence the null check before its count is read.
        WAIT_FOR(grid() && grid()->count() == records.size());
    }

    static QJsonArray records(int count)
    {
        QJsonArray list;
        for (int index = 0; index < count; ++index)
            list.append(QJsonObject{{"id", index + 1}, {"title", QString("款式%1").arg(index + 1)}, {"price", 3}});
        return list;
    }

    // value(0) gives null when there is no such widget, so a test can also check for its absence.
    static MallItemGrid* grid() { return descendantsOf<MallItemGrid>(mainWindow()).value(0); }
    static MallBannerSwiper* swiper() { return descendantsOf<MallBannerSwiper>(mainWindow()).value(0); }
};

} // namespace

TEST(DecorationRecords, PricesTitlesAndFilesAreReadLeniently)
{
    // A price may come as text or as a number. One that is absent or cannot be read counts as 0
    // instead of failing the record.
    const std::pair<const char*, double> prices[] = {
        {R"({"price": "9.9"})", 9.9}, {R"({"price": 12.5})", 12.5}, {"{}", 0}, {R"({"price": "abc"})", 0}};
    for (const auto& [record, price] : prices)
        EXPECT_DOUBLE_EQ(DecorationRecord::of(Json::parse(record)).price, price) << record;
    const DecorationRecord empty = DecorationRecord::of(Json::parse(R"({"title": null})"));
    EXPECT_EQ(empty.title, "");
    EXPECT_EQ(empty.fileUrl, "");
    // A level beyond the last keeps the last label, so 7 reads the same as 2.
    EXPECT_EQ(QStringList({levelLabel(0), levelLabel(1), levelLabel(2), levelLabel(7)}),
              QStringList({"VIP", "SVIP", "至尊", "至尊"}));
}

TEST(DecorationRecords, APendantThatIsNoAddressIsOnlyEverABundledAsset)
{
    const QString sample = "assets/mock/touchangkuang_1.png";
    // Each pair is the address in the record and the source that is used. Web addresses pass with
    // outer spaces cut off, and a blank one takes the sample. Anything else must name an asset
    // that is really bundled: "assets/none/such.png" has the right beginning but gives an empty
    // source, as does a path that climbs out of the folder.
    const std::pair<QString, QString> cases[] = {
        {"https://cdn.test/p.json", "https://cdn.test/p.json"},
        {" http://cdn.test/p.png ", "http://cdn.test/p.png"},
        {sample, sample},
        {"assets/images/me/shangcheng/user.png", "assets/images/me/shangcheng/user.png"},
        {"", sample},
        {" ", sample},
        {"/etc/passwd", ""},
        {"file:///home/user/frame.png", ""},
        {"assets/../../etc/passwd", ""},
        {"assets/none/such.png", ""},
        {"frame.json", ""},
    };
    for (const auto& [fileUrl, source] : cases)
        EXPECT_EQ(pendantSource(fileUrl), source) << fileUrl.toStdString();
}

TEST_F(DecorationTabs, OnlyAPendantWithoutAFileWearsTheSampleAndAGifWearsNothing)
{
    launchSignedIn(narrowWindow);
    // What is drawn around the portrait.
    const auto ring = [](const QString& fileUrl) {
        QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The painter ends with this block, so the drawing is finished before the pixels are
            // read.
            QPainter painter(&image);
            paintPendantPreview(painter, image.rect(), fileUrl, 100, mainWindow());
        }
        int inked = 0;
        // Only inked pixels more than 46 from the centre (60, 60) count, which leaves the portrait
        // out: (110, 60) is 50 away and counts, (100, 60) is 40 away and does not.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += std::hypot(x - 60, y - 60) > 46 && qAlpha(image.pixel(x, y)) > 0;
        return inked;
    };
    // The sample may not be ready at the first painting, so the ring is painted anew until it
    // shows. This also proves that the count can rise above zero, without which the zeros below
    // would mean nothing.
    WAIT_FOR(ring("") > 0);
    // The second address has its ending in capitals and a query after it, and must still be taken
    // for a GIF.
    for (const QString fileUrl :
         {"https://cdn.test/frame.gif", "http://cdn.test/frame.GIF?x=1", "assets/none/such.png"})
        EXPECT_EQ(ring(fileUrl), 0) << fileUrl.toStdString();
}

TEST_F(DecorationTabs, ABubbleSkinShowsNoneOfItsMarkersAtTwiceTheScale)
{
    devserver::demo::seedMallDecorations(server);
    const auto& decorations = server.state<devserver::MallShop>().decorations;
    // Relies on the seeding above to hold a decoration of type 3, whose file is the skin under
    // test.
    const QString skin = std::ranges::find(decorations, 3, &devserver::MallShop::Decoration::type)->fileUrl;
    launchSignedIn(narrowWindow);
    for (const PreviewSize& size : {bubbleKind().grid, bubbleKind().sheet}) {
        SCOPED_TRACE(size.size.width());
        QImage image((size.size * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
        // With this ratio the painter keeps working in logical units while the image has twice as
        // many pixels each way, so a width of 100 would be drawn over 200 pixels.
        image.setDevicePixelRatio(2);
        const auto paint = [&] {
            // Each attempt starts from a clear image, or the plain bubble of an earlier one would
            // shine through the skin.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            paintDecoration(painter, QRectF(QPointF(), size.size), DecorationLook::Bubble, {"", 0, skin}, size,
                            mainWindow());
        };
        // The plain bubble is violet; the skin is pale.
        WAIT_FOR((paint(), image.pixelColor(image.rect().center()).hsvSaturation() < 120));
        // A dark pixel is one that can be seen and has a value below 120. Nearly clear pixels are
        // left out, since a premultiplied image keeps their colour only roughly.
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                dark += pixel.alpha() > 8 && pixel.value() < 120;
            }
        EXPECT_EQ(dark, 0);
    }
}

TEST_F(DecorationTabs, TheCarouselShowsTheFirstThreeAndTheGridAll)
{
    // Seven records are more than the carousel takes, so its limit of three and the grid's full
    // count can be told apart.
    openWith("头像挂件", records(7));
    EXPECT_EQ(swiper()->pageCount(), 3);
    ASSERT_TRUE(sees("款式7"));
    EXPECT_TRUE(isShown("¥3.00"));

    // The mouse drags to the next page, and the bars follow; a bar takes a click too.
    const QRect card = find("轮播").area;
    // The pull goes from the middle of the card to the left by half its width.
    drag(card.center(), {-card.width() / 2, 0});
    WAIT_FOR(swiper()->currentIndex() == 1);
    click("第3页");
    WAIT_FOR(swiper()->currentIndex() == 2);
    // A new level starts on the first page again; the level shown is asked for again too.
    click("SVIP");
    WAIT_FOR(swiper()->currentIndex() == 0);
    // The level's first load has reached the server before the second is counted.
    WAIT_FOR(server.lastRequest("/decoration/page").query["vipLevel"].text() == "2");
    const int asked = server.requestCount("/decoration/page");
    click("SVIP");
    WAIT_FOR(server.requestCount("/decoration/page") == asked + 1);
    EXPECT_EQ(server.lastRequest("/decoration/page").query["vipLevel"].text(), "2");
}

TEST_F(DecorationTabs, OnlyTheLeftButtonTurnsAPageOrATab)
{
    openWith("头像挂件", records(3));
    settle();
    clickAt(find("第3页").area.center(), Qt::RightButton);
    rightClick("聊天气泡");
    // Nothing is expected to change, so there is no state to wait for; settling gives a wrong turn
    // the time to happen before the checks.
    settle();
    EXPECT_EQ(swiper()->currentIndex(), 0);
    EXPECT_EQ(server.lastRequest("/decoration/page").query["type"].text(), "1");
    click("第3页");
    // The left button on the same bar does turn the page, which shows that the right click had
    // landed on a working target.
    WAIT_FOR(swiper()->currentIndex() == 2);
}

TEST_F(DecorationTabs, TwoGiveTwoPagesAndTheBackgroundsHaveNone)
{
    openWith("聊天气泡", records(2));
    // With fewer than three records the carousel has one page for each and is not filled up.
    EXPECT_EQ(swiper()->pageCount(), 2);
    EXPECT_TRUE(isShown("第2页"));
    click("聊天背景");
    WAIT_FOR(grid() && grid()->count() == 2);
    EXPECT_FALSE(swiper());
    EXPECT_TRUE(isShown("¥3.00"));

    // Without a picture the preview shows the broken one, under the level as its title; "购买" offers it all the same.
    click("款式1");
    ASSERT_TRUE(sees("哈哈哈哈哈哈"));
    EXPECT_TRUE(isShown("VIP"));
    click("购买");
    ASSERT_TRUE(sees("商品有效期"));
    EXPECT_TRUE(isShown("¥3.00"));
}

} // namespace ondrel::test
