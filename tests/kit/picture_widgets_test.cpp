/*
 * Checks how pictures behave once widgets paint them: loading, caching, fallbacks, animation and
 * how little is repainted. Most tests paint through Canvas, whose function runs at each paint
 * event and which logs the area asked for, so a test can tell both what was drawn and why.
 * Pictures come from a local test server that can stall or refuse a request, or from files and
 * bundled badges. Since loading and animation go on in the event loop, the tests wait for a state
 * or a colour and not for a fixed time.
 */
#include "picture_samples.h"
#include "services/images/image_loader.h"
#include "shared/kit/layout.h"
#include "shared/widgets/images/image_painter.h"
#include "shared/widgets/people/avatar_widget.h"
#include "shared/widgets/people/vip_name_text.h"
#include "support/devserver.h"

#include <QClipboard>
#include <QScreen>
#include <QTest>

namespace ondrel {
namespace {

using namespace test;

/// A host that paints by a function, as a list does, and notes what it was asked to repaint.
struct Canvas : QWidget {
    explicit Canvas(std::function<void(QPainter&, QWidget*)> paint) : paint(std::move(paint))
    {
        // Tells Qt not to clear the background, so paintEvent has to fill the exposed area itself
        // before the function paints.
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(400, 400);
        show();
    }

    void paintEvent(QPaintEvent* event) override
    {
        // Logged before painting, so the function can find the area of the current event as the
        // last entry. For a region of several rectangles this is their bounding box.
        repainted.append(event->rect());
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        paint(painter, this);
    }

    std::function<void(QPainter&, QWidget*)> paint;
    QList<QRect> repainted;
};

QImage lookOf(QWidget& widget)
{
    return widget.grab().toImage();
}

QColor colorAt(QWidget& widget, QPoint place)
{
    // Places are given in logical units, while the grabbed image counts device pixels.
    return lookOf(widget).pixelColor(place * widget.devicePixelRatio());
}

// Leaves a margin on each channel for the small colour shifts of lossy formats and scaling.
bool isRed(const QColor& color)
{
    return color.red() > 230 && color.green() < 30 && color.blue() < 30;
}

TEST(Avatars, AreFetchedResizedAndFallBackToTheInitial)
{
    devserver::Server& server = startDevserver(Seed::Nothing);
    qputenv("ONDREL_STORAGE_HOST", "store.test");
    // Addresses on the storage host are to be fetched from the CDN host, here the test server. The
    // name store.test is never meant to be reached.
    qputenv("ONDREL_CDN_HOST", QUrl(server.apiUrl()).authority().toUtf8());
    publishAt(server, "/red.png", plainPicture(Qt::red, {300, 300}));
    const AvatarSpec spec{.avatarUrl = "http://store.test/red.png", .name = "émile"};

    AvatarWidget avatar(spec, 44);
    avatar.show();
    WAIT_FOR(isRed(colorAt(avatar, {22, 22})));
    // The avatar is round, so its corner shows what lies behind it.
    EXPECT_FALSE(isRed(colorAt(avatar, {0, 0})));
    OndrelAvatar another(spec, 40);
    EXPECT_TRUE(isRed(colorAt(another, {20, 20}))) << "a cached picture shows in the first frame";
    // Sizes 44 and 40 share one request: both are served by the same resized picture, 120 wide.
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.lastRequest().query["x-oss-process"].text(), "image/resize,w_120/format,webp/quality,q_80");

    AvatarWidget initial({.name = "É"}, 44);
    avatar.setSpec({.avatarUrl = "http://store.test/gone.png", .name = "émile"});
    // The initial may not appear while the new address is still being tried. It comes once the
    // server has no such picture, and as a capital, just as for the name "É".
    EXPECT_NE(lookOf(avatar), lookOf(initial));
    WAIT_FOR(lookOf(avatar) == lookOf(initial));
    // The family emoji is several code points joined into one visible character, and must not be
    // cut apart.
    EXPECT_EQ(initialOf("👩‍👩‍👧 home"), "👩‍👩‍👧");
    EXPECT_EQ(initialOf(""), "");
}

TEST(Avatars, AFrameHangsOverTheEdgesAndNeverComesFromALocalFile)
{
    devserver::Server& server = startDevserver(Seed::Nothing);
    auto* avatar = new AvatarWidget({.accessoryUrl = publishAt(server, "/frame.png", plainPicture(Qt::red))}, 50);
    QWidget page;
    Row{Padding{20}, Row{avatar}.toWidget()}.attachTo(&page);
    page.show();
    // The avatar begins at 20 and its frame at 14, so the frame hangs 6 pixels over the edge. The
    // size hint below stays 50 + 2 * 20 = 90, because the overhang takes no room in the layout.
    WAIT_FOR(isRed(colorAt(page, {14, 14})));
    EXPECT_FALSE(isRed(colorAt(page, {13, 13})));
    EXPECT_EQ(page.sizeHint(), QSize(90, 90));
    // The frame is painted outside the avatar's own area, so hiding the avatar has to clear that
    // too.
    avatar->hide();
    EXPECT_FALSE(isRed(colorAt(page, {14, 14})));

    for (const char* none : {"  ", "http://h/a.GIF?v=1", "/home/me/private.png", "file:///a.png"})
        EXPECT_EQ(avatarFrameSpec(none).source, "") << none;
    // Spaces around the address are dropped and the fragment is ignored. The kind comes from the
    // path, so a query that ends in .json doesn't make a Lottie.
    EXPECT_TRUE(avatarFrameSpec(" https://h/a.json#b ").lottie);
    EXPECT_FALSE(avatarFrameSpec("https://h/a.png?b.json").lottie);
}

TEST(PaintedPictures, MoreThanTheCacheHoldsStayLoadedWhileShown)
{
    QStringList files;
    // Three times as many files as the cache keeps: if being shown didn't hold pictures, each
    // paint would push out ones that the next paint needs.
    while (files.size() < 3 * ImageLoader::maxEntries)
        files.append(fileWith(QString::number(files.size()), plainPicture(Qt::red, {4, 4})));
    int shown = 0;
    Canvas wall([&](QPainter& painter, QWidget* host) {
        // Starts again at each paint, so the count tells how many were ready in that paint and not
        // in all so far.
        shown = 0;
        for (int i = 0; i < files.size(); ++i)
            shown +=
                paintImage(painter, QRect(i % 20 * 20, i / 20 * 20, 20, 20), {files[i]}, host) == ImageState::Shown;
    });
    WAIT_FOR(shown == files.size());
    // The small part touches only a few tiles, yet every picture must still be reported as loaded.
    // The full repaints after it show that none was dropped for being outside the clip.
    for (const QRect& part : {QRect(0, 0, 30, 30), wall.rect(), wall.rect()}) {
        wall.repaint(part);
        EXPECT_EQ(shown, files.size());
    }

    wall.hide();
    // Once hidden, the wall no longer holds its pictures, so this grab finds just the ones that
    // fit the cache.
    wall.grab();
    EXPECT_EQ(shown, ImageLoader::maxEntries);
}

TEST(PaintedPictures, RepaintOnlyTheirOwnAreaEvenAfterAScroll)
{
    devserver::Server& server = startDevserver(Seed::Nothing);
    const QString url = publishAt(server, "/red.png", plainPicture(Qt::red));
    server.faults().stall("/red.png");
    QRect place(10, 200, 40, 40);
    ImageState state = ImageState::Loading;
    Canvas list([&](QPainter& painter, QWidget* host) {
        // Skips the picture when its place isn't being repainted, as a list skips rows, so the
        // scroll below passes without a new call to paintImage.
        if (static_cast<Canvas*>(host)->repainted.last().intersects(place))
            state = paintImage(painter, place, {url}, host);
    });
    WAIT_FOR(server.faults().stalledCount() == 1);
    place.translate(0, -100);
    // Moves the pixels already on screen and exposes just the bottom 100 rows. The picture's
    // place, now at y 100, isn't among them, so the loader has to follow the move without being
    // painted again.
    list.scroll(0, -100);
    processEvents();

    server.faults().release();
    WAIT_FOR(state == ImageState::Shown);
    EXPECT_EQ(list.repainted.last(), place);
}

TEST(PaintedPictures, AnimateOnlyWhileTheyArePainted)
{
    const ImageSpec gif{fileWith("blink.gif", blinkingGif())};
    std::shared_ptr<Picture> picture;
    QSet<QRgb> seen;
    Canvas host([&](QPainter& painter, QWidget* self) {
        picture = watchPicture(painter, QRect(0, 0, 9, 9), gif, self);
        if (!picture->image().isNull())
            seen.insert(picture->image().pixel(0, 0));
    });
    // Both colours of the two-frame picture were painted, so it advances while it is on screen.
    WAIT_FOR(seen.size() == 2);

    host.hide();
    int framesWhileHidden = 0;
    picture->changed().listen(&host, [&] { ++framesWhileHidden; });
    // A second widget serves as the clock: its animation proves that time and events went on while
    // the hidden one stood still.
    LottieView clock("assets/json/vip.json", {30, 30});
    clock.show();
    QList<QImage> looks;
    // Adds a look when it hasn't been seen before and ends at the seventh different one.
    WAIT_FOR((looks.contains(lookOf(clock)) || (looks.append(lookOf(clock)), true)) && looks.size() > 6);
    // One change is allowed, for a frame that was already under way when the host was hidden.
    EXPECT_LE(framesWhileHidden, 1);
}

TEST(PaintedPictures, AFrameRepaintsOnlyThePixelsThatItChanges)
{
    // The badge draws nothing in a band at its top and its bottom, where a row has its neighbouring lines.
    const QRect place(100, 100, 30, 30);
    int painted = 0;
    Canvas row([&](QPainter& painter, QWidget* host) {
        painted += paintLottie(painter, place, "assets/json/vip.json", host) == ImageState::Shown;
    });
    WAIT_FOR(painted > 0);
    // Repaints up to here include the first full ones, so they are left out of the check on single
    // frames.
    const qsizetype loaded = row.repainted.size();
    WAIT_FOR(painted > 5);
    for (const QRect& frame : row.repainted.mid(loaded)) {
        EXPECT_TRUE(place.contains(frame));
        // The badge is 30 high and each repaint may be 26 at most, so the empty bands above and
        // below are never asked for.
        EXPECT_LE(frame.height(), place.height() - 4);
    }
}

// A frame repaints only where it differs from the one before, and not at all where it looks the same: at every frame
// the screen must show what a whole repaint draws, over a round and the step from its last frame back to its first.
TEST(PaintedPictures, LeaveOnScreenWhatAWholeRepaintDraws)
{
    const QRect place(100, 100, 30, 30);
    const ImageSpec badge{"assets/json/vip.json", ImageFit::Contain, 0, true, true};
    std::shared_ptr<Picture> picture;
    Canvas row([&](QPainter& painter, QWidget* host) {
        // A strong colour behind the badge makes stale pixels visible wherever a frame failed to
        // repaint what the one before had covered.
        painter.fillRect(place.adjusted(-10, -10, 10, 10), QColor(40, 90, 200));
        picture = watchPicture(painter, place, badge, host);
        paintPixels(painter, place, picture->image(), badge.fit);
    });
    WAIT_FOR(picture && picture->isAnimated());
    int frames = 0;
    picture->changed().listen(&row, [&] { ++frames; });
    const auto onScreen = [&] {
        // Reads the window's pixels from the screen, the sum of all partial repaints so far. The
        // widget's own grab below draws everything afresh, which makes it the reference.
        return row.screen()->grabWindow(row.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    QSet<qint64> shown;
    for (int change = 0; change < 70; ++change) {
        const int before = frames;
        WAIT_FOR(frames > before);
        // Lets the repaint that the change asked for reach the window before the two are compared.
        processEvents();
        // The key stands for the image's content, so the set counts different pictures and not
        // changes.
        shown.insert(picture->image().cacheKey());
        ASSERT_TRUE(onScreen() == row.grab().toImage().convertToFormat(QImage::Format_RGB32)) << "change " << change;
    }
    // Frames that look alike are passed over, but every other one is shown.
    EXPECT_GT(shown.size(), 30);
}

TEST(PaintedPictures, AreLetGoOfOnlyWhenAllTheirAreaIsRepaintedWithoutThem)
{
    const QRect place(100, 100, 30, 30);
    bool painting = true;
    int painted = 0;
    Canvas row([&](QPainter& painter, QWidget* host) {
        if (painting)
            painted += paintLottie(painter, place, "assets/json/vip.json", host) == ImageState::Shown;
    });
    WAIT_FOR(painted > 2);
    painting = false;
    LottieView clock("assets/json/vip.json", {30, 30});
    clock.show();
    // Repainted in parts each time: once leaving out the badge's corner, where its frames never reach, once all of it.
    const QRegion gap = QRegion(row.rect()) - QRegion(place.x(), place.y(), 1, 1);
    // The seam at y 115 runs through the badge, which spans 100 to 130. Neither rectangle covers
    // it alone, but together they do, so the covered area has to be added up over the parts.
    const QRegion whole = QRegion(0, 0, 400, 115) + QRegion(50, 115, 350, 285);
    ASSERT_GT(gap.rectCount(), 1);
    ASSERT_EQ(whole.rectCount(), 2);
    for (const auto& [parts, kept] : {std::pair{gap, true}, std::pair{whole, false}}) {
        row.repaint(parts);
        // Counted after the forced repaint, so further growth can come only from frames of a badge
        // that is still being held.
        const qsizetype before = row.repainted.size();
        QList<QImage> looks;
        WAIT_FOR((looks.contains(lookOf(clock)) || (looks.append(lookOf(clock)), true)) && looks.size() > 6);
        EXPECT_EQ(row.repainted.size() > before, kept) << parts.boundingRect().height();
    }
}

TEST(CachedImage, KeepsTheOldPictureWhileTheNextLoadsAndShowsFailures)
{
    devserver::Server& server = startDevserver(Seed::Nothing);
    const auto fillWith = [](QColor color) {
        return [=](QPainter& painter, const QRect& rect) { painter.fillRect(rect, color); };
    };
    // Only the width is given, so the height must follow from the picture: 400 by 200 at width 100
    // gives 50.
    OndrelCachedImage image(publishAt(server, "/red.png", plainPicture(Qt::red, {400, 200})),
                            {.width = 100, .placeholder = fillWith(Qt::gray), .errorWidget = fillWith(Qt::black)});
    image.show();
    EXPECT_EQ(colorAt(image, {9, 9}), QColor(Qt::gray));
    WAIT_FOR(image.state() == ImageState::Shown);
    EXPECT_EQ(image.sizeHint(), QSize(100, 50));

    image.setSource(server.apiUrl() + "/gone.png");
    // The new address has not answered yet, so the red picture stays in place of the placeholder.
    EXPECT_TRUE(isRed(colorAt(image, {9, 9})));
    WAIT_FOR(colorAt(image, {9, 9}) == Qt::black);

    image.setSource(fileWith("local.png", plainPicture(Qt::red)));
    EXPECT_EQ(colorAt(image, {9, 9}), QColor(Qt::black));
}

TEST(CachedImage, StandsInWithTheLoadingTileUntilThePictureArrives)
{
    devserver::Server& server = startDevserver(Seed::Nothing);
    const QString address = publishAt(server, "/red.png", plainPicture(Qt::red, {200, 200}));
    server.faults().stall("/red.png");
    OndrelCachedImage image(address, {.width = 100, .height = 100, .borderRadius = 8});
    image.show();
    WAIT_FOR(server.faults().stalledCount() == 1);
    // With a radius of 8 the corner pixel lies outside the rounded tile, while (12, 12) lies
    // inside it.
    EXPECT_NE(colorAt(image, {12, 12}), colorAt(image, {0, 0})) << "no tile inside the rounded corner";
    EXPECT_EQ(image.state(), ImageState::Loading);
    server.faults().release();
    WAIT_FOR(image.state() == ImageState::Shown);
    EXPECT_TRUE(isRed(colorAt(image, {12, 12})));
}

TEST(HeldImage, KeepsTheLastPictureWhileTheNextLoadsAndLeavesAFailureEmpty)
{
    devserver::Server& server = startDevserver(Seed::Nothing);
    // Lives outside the paint function, because it has to carry the last picture from one paint to
    // the next.
    HeldImage held;
    QString source = publishAt(server, "/held_red.png", plainPicture(Qt::red, {200, 100}));
    const QString blue = publishAt(server, "/held_blue.png", plainPicture(Qt::blue, {200, 100}));
    ImageState state = ImageState::Loading;
    Canvas host(
        [&](QPainter& painter, QWidget* self) { state = held.paint(painter, {0, 0, 200, 100}, {source}, self); });
    WAIT_FOR(isRed(colorAt(host, {9, 9})));

    server.faults().stall("/held_blue.png");
    // The paint function reads this variable by reference, so the update that follows is what
    // hands over the new address.
    source = blue;
    host.update();
    WAIT_FOR(server.faults().stalledCount() == 1);
    EXPECT_TRUE(isRed(colorAt(host, {9, 9})));
    // The state speaks of the picture asked for, not of the red one still drawn in its place.
    EXPECT_EQ(state, ImageState::Loading);
    server.faults().release();
    WAIT_FOR(colorAt(host, {9, 9}).blue() > 230 && colorAt(host, {9, 9}).red() < 30);

    source = server.apiUrl() + "/held_gone.png";
    host.update();
    // White is the canvas's own fill: after a failure neither the old picture nor a substitute may
    // remain.
    WAIT_FOR(state == ImageState::Failed && colorAt(host, {9, 9}) == Qt::white) << "no error tile";
}

// Paints the name and looks for at least one pixel of exactly this colour. Smoothed edges don't
// match, so the letters need strokes thick enough to have a solid inside.
bool isDrawnIn(const NameSpec& spec, QRgb color, int width = 300)
{
    Canvas host([&](QPainter& painter, QWidget* self) {
        NameLayout(spec, styles::headline).paint(painter, {0, 0, width, 40}, self);
    });
    const QImage look = host.grab({0, 0, width, 40}).toImage().convertToFormat(QImage::Format_RGB32);
    // RGB32 takes four bytes a pixel, so rows have no padding and the image reads as one run. Its
    // alpha is always 0xFF, which is why the colours compared carry it too.
    const auto* pixels = reinterpret_cast<const QRgb*>(look.constBits());
    return std::count(pixels, pixels + look.sizeInBytes() / 4, color) > 0;
}

TEST(Names, AreColouredByRankAndEmphasiseEveryMatch)
{
    EXPECT_TRUE(isDrawnIn({.name = "HHH", .vipLevel = 1, .isLiang = true, .showBadges = false}, 0xFFF0A93E));
    EXPECT_TRUE(isDrawnIn({.name = "HHH", .vipLevel = 4, .isLiang = true, .showBadges = false}, 0xFFE9445A));
    EXPECT_FALSE(isDrawnIn({.name = "HHH", .vipLevel = 2, .isLiang = true, .showBadges = false}, 0xFFE9445A));
    // Lowercasing "İ" yields two characters, so match positions found in a lowered copy would be
    // off by one. The spans must also keep the letters as written: "aB" and "ab".
    EXPECT_EQ(NameLayout({.name = "İaBcab", .highlight = "Ab"}, styles::body).spans(),
              (QList<NameLayout::Span>{{"İ"}, {"aB", true}, {"c"}, {"ab", true}}));
}

TEST(Names, GiveWayToTheirBadgesAndAreCopiedByALongPress)
{
    const NameSpec spec{
        .name = "一个很长很长很长很长很长的名字", .vipLevel = 3, .isOfficial = true, .highlight = "很长"};
    const NameLayout layout(spec, styles::body);
    int taken = 0;
    Canvas host([&](QPainter& painter, QWidget* self) { taken = layout.paint(painter, {0, 0, 150, 30}, self); });
    WAIT_FOR(taken > 0);
    // The name is too long for the 150 given, so it has to be shortened for its badges to fit. The
    // lower bound makes sure that it still uses nearly all the width.
    EXPECT_THAT(taken, testing::AllOf(testing::Le(150), testing::Gt(130)));

    VipNameText name(spec, styles::body);
    name.show();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, {5, 5}, name.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&name, &rightClick);
    // The clipboard must get the full name from the spec, however much of it the widget has room
    // to draw.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), spec.name);
}

} // namespace
} // namespace ondrel
