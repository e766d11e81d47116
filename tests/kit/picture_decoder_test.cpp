/*
 * Feeds small generated pictures and bundled badges to the decoders and checks size, colours,
 * frame order and refusals. Still pictures go through decodePicture, while drawings and animations
 * are opened as frame sources and read with next. Two tests also check that the SVG and Lottie
 * libraries are absent from the process until first used, so they depend on nothing having loaded
 * them earlier in the same process.
 */
#include "core/media/blur.h"
#include "core/media/lottie_animation.h"
#include "core/network/media_cache.h"
#include "picture_samples.h"

namespace ondrel {
namespace {

using namespace test;

TEST(PictureDecoder, DecodesAtTheSizeShownAndNeverLarger)
{
    // The source is 400 by 200. Contain fits it into the box, 100 by 50, and Cover crops it to the
    // box's shape. Neither enlarges: an 800 square under Cover ends at 200, the short side. A zero
    // width leaves the height to decide, so 20 gives 40 by 20.
    const struct {
        DecodeTarget target;
        QSize expected;
    } cases[] = {
        {{{100, 100}, ImageFit::Contain}, {100, 50}},  {{{100, 100}, ImageFit::Cover}, {100, 100}},
        {{{800, 800}, ImageFit::Contain}, {400, 200}}, {{{800, 800}, ImageFit::Cover}, {200, 200}},
        {{{0, 20}, ImageFit::Contain}, {40, 20}},      {{}, {400, 200}},
    };
    for (const char* format : {"png", "jpeg", "webp"})
        for (const auto& each : cases) {
            const QImage image = decodePicture(plainPicture(Qt::red, {400, 200}, format), each.target);
            EXPECT_TRUE(image.size() == each.expected) << format << ' ' << image.width() << 'x' << image.height();
        }
}

TEST(PictureDecoder, TurnsAPhotographUpright)
{
    QImage sideways(200, 100, QImage::Format_RGB32);
    sideways.fill(Qt::white);
    QPainter(&sideways).fillRect(0, 0, 100, 100, Qt::black);
    const QByteArray turnRight =
        QByteArray::fromHex("ffe10022 457869660000 4d4d002a00000008 0001 011200030000000100060000 00000000");
    // The orientation block goes in at offset 2, directly behind the two-byte marker that starts a
    // JPEG.
    const QByteArray photo = encoded(sideways, "jpeg").insert(2, turnRight);

    // The target applies to the upright picture, 100 by 200, so a width of 50 gives a height of
    // 100. The black left half has turned to the top.
    const QImage image = decodePicture(photo, {{50, 500}});
    ASSERT_EQ(image.size(), QSize(50, 100));
    EXPECT_LT(qGray(image.pixel(40, 10)), 20);
    EXPECT_GT(qGray(image.pixel(10, 90)), 235);
    // The name says png but the bytes are a JPEG, so the size has to come from the content, and
    // with the turn applied.
    EXPECT_EQ(pictureFileSize(fileWith("photo.png", photo)), QSize(100, 200));
}

TEST(PictureDecoder, RefusesWhatIsBrokenEnormousOrActive)
{
    // Replaces the width and height in the GIF header, so the claimed size is out of proportion to
    // the few bytes that follow.
    const QByteArray enormous = blinkingGif().replace(6, 4, "\x30\x75\x30\x75");
    for (const QByteArray& bytes : {QByteArray(), QByteArray("<html>404</html>"), enormous, blinkingGif().left(16),
                                    readLocalMedia("assets/images/default/vip.png")})
        EXPECT_THROW(decodePicture(bytes, {{40, 40}}), Error) << bytes.left(16).toStdString();
    // The last two are well-formed JSON with unusable values: a frame rate of zero, and a width of
    // 1e9.
    for (const char* json : {"", "[]", R"({"v":"5","layers":[{}],"w":9,"h":9,"fr":0,"ip":0,"op":9})",
                             R"({"v":"5","layers":[{}],"w":1e9,"h":9,"fr":20,"ip":0,"op":9})"})
        EXPECT_THROW(openLottie(json, {30, 30}), Error) << json;
}

TEST(PictureDecoder, DrawsADrawingAtTheSizeShownAndRefusesOneThatIsNot)
{
    // Qt SVG comes with the first drawing, in the module that holds it.
    EXPECT_FALSE(isMapped("libQt6Svg"));
    const QByteArray svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 4 2">)"
        R"(<rect width="2" height="2" fill="#f00"/><rect x="2" width="2" height="2" fill="#00f"/></svg>)";
    const std::unique_ptr<FrameSource> drawing = openDrawing(svg, {{80, 80}, ImageFit::Contain});
    // The natural size stays what the drawing states, although the frame is drawn at 80 by 40 to
    // fill the target. The colours meet at x 40, between the two points sampled below.
    EXPECT_EQ(drawing->naturalSize(), QSize(40, 20));
    const QImage image = drawing->next().image;
    ASSERT_EQ(image.size(), QSize(80, 40));
    EXPECT_EQ(image.pixelColor(10, 20), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(70, 20), QColor(Qt::blue));
    EXPECT_TRUE(isMapped("libondrel_svg.so"));
    EXPECT_THROW(openDrawing("<html>404</html>", {}), Error);
}

TEST(PictureDecoder, AnimationsGoRound)
{
    const auto gif = openPicture(blinkingGif(), {});
    EXPECT_EQ(gif->frameCount(), 2);
    // Three reads of a two-frame picture, so the third must be the first frame again.
    for (const QColor expected : {Qt::red, Qt::blue, Qt::red}) {
        const PictureFrame frame = gif->next();
        EXPECT_EQ(frame.image.pixelColor(0, 0), expected);
        EXPECT_EQ(frame.duration, 50ms);
    }
    // rlottie comes with the first animation, in the module that holds it.
    EXPECT_FALSE(isMapped("librlottie"));
    for (const QString name : {"vip", "svip", "zhizunvip"}) {
        const auto badge = openLottie(readLocalMedia("assets/json/" + name + ".json"), {60, 90});
        QList<QImage> frames;
        // Reads one frame more than the animation has, which makes the last one the first of the
        // next round.
        while (frames.size() <= badge->frameCount())
            frames.append(badge->next().image);
        EXPECT_EQ(frames[0].size(), QSize(60, 60));
        EXPECT_EQ(qAlpha(frames[0].pixel(30, 30)), 255);
        EXPECT_NE(frames[14], frames[0]);
        EXPECT_EQ(frames.last(), frames[0]);
    }
    EXPECT_TRUE(isMapped("libondrel_lottie.so"));
}

TEST(Blur, SpreadsAnEdgeAsFarAsAsked)
{
    QImage edge(400, 40, QImage::Format_RGB32);
    edge.fill(Qt::white);
    QPainter(&edge).fillRect(0, 0, 200, 40, Qt::black);
    for (const int sigma : {3, 30}) {
        const QImage soft = blurred(edge, sigma);
        ASSERT_EQ(soft.size(), edge.size());
        // A blurred step reaches about 84% of its height one sigma past the edge, so black to
        // white gives 0.84 * 255, about 214, there. The tolerance of 14 leaves room for an
        // approximate blur.
        EXPECT_NEAR(qGray(soft.pixel(200 + sigma, 20)), 0.84 * 255, 14);
        // The corners lie about 200 pixels from the edge, more than six sigma even at 30, so they
        // must keep their exact colours and not fade at the image's border.
        EXPECT_EQ(soft.pixel(0, 0), qRgb(0, 0, 0));
        EXPECT_EQ(soft.pixel(399, 39), qRgb(255, 255, 255));
    }
}

} // namespace
} // namespace ondrel
