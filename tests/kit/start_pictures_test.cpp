/*
 * Tests the list that lets one start of the app draw ahead the pictures the last one used.
 * Preparing reads the list, draws its pictures and records for a given time; painting an asset or
 * taking a ready picture counts as use, and what was used becomes the new list. This state is
 * process-wide, so the starts within a test depend on their order, and shutting it down stands for
 * the end of the process.
 */
#include "core/common/process_wide.h"
#include "shared/kit/paint.h"
#include "shared/kit/start_pictures.h"
#include "support/test.h"

#include <QFile>
#include <QPixmap>

namespace ondrel {
namespace {

const AssetPicture logo{"assets/images/default/logo.png", {88, 88}};
const AssetPicture tinted{"assets/icons/tab/2.png", {24, 24}, Qt::KeepAspectRatio, 0xccadb3cc};
const AssetPicture wash{"assets/images/default/top_bg_color.png", {320, 154}, Qt::IgnoreAspectRatio};

QString listFile()
{
    return test::homeDir() + "/start-pictures";
}

// A list that cannot be opened reads as empty, so waiting on its line count also covers the time
// before the file exists.
QByteArray listed()
{
    QFile list(listFile());
    return list.open(QIODevice::ReadOnly) ? list.readAll() : QByteArray();
}

void writeList(const QByteArray& lines)
{
    QFile list(listFile());
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(lines);
}

void awaitDrawn()
{
    WAIT_FOR(!StartPictures::isDrawing());
}

/// A start that records until its list has `lines`, then ends as the process would.
void startAndEnd(const std::function<void()>& meanwhile, qsizetype lines)
{
    // Recording lasts only 50 ms here, so the list gets written while the test waits for it.
    StartPictures::prepare(listFile(), std::chrono::milliseconds(50));
    awaitDrawn();
    meanwhile();
    WAIT_FOR(listed().count('\n') == lines) << listed().toStdString();
    shutDownProcessWide();
}

// A start draws ahead what the last one drew, as it would have drawn it; what it did not draw again is let go of and
// left off the list.
TEST(StartPictures, TheNextStartFindsWhatTheLastOneDrewReadyAsItWouldDrawIt)
{
    startAndEnd(
        [] {
            QPixmap window(400, 300);
            QPainter painter(&window);
            // fromRgba keeps the alpha of a tint, 0xcc for the tab icon, which building a QColor
            // straight from the number would drop.
            for (const AssetPicture& picture : {logo, tinted, wash})
                ASSERT_TRUE(paintAsset(painter, QRect(QPoint(), picture.size), picture.path, picture.fit,
                                       QColor::fromRgba(picture.tint)));
        },
        3);

    startAndEnd(
        [] {
            // The wash is left out on purpose: it was drawn ahead from the first list, but goes
            // unused in this start, so the list shrinks from three lines to two.
            for (const AssetPicture& picture : {logo, tinted}) {
                const std::optional<QImage> ahead = StartPictures::take(picture);
                ASSERT_TRUE(ahead) << picture.path.toStdString();
                EXPECT_FALSE(ahead->isNull());
                EXPECT_EQ(*ahead, renderAsset(picture)) << picture.path.toStdString();
                EXPECT_FALSE(StartPictures::take(picture)) << "taken once";
            }
        },
        2);
    EXPECT_FALSE(listed().contains("top_bg_color"));

    // Once recording has ended, what was drawn ahead and not taken is gone.
    StartPictures::prepare(listFile(), std::chrono::milliseconds(50));
    awaitDrawn();
    ASSERT_TRUE(StartPictures::take(logo));
    // The list still held two lines from the start before, so a count of one shows that this start
    // has written its own and stopped recording.
    WAIT_FOR(listed().count('\n') == 1);
    EXPECT_FALSE(StartPictures::take(tinted));
}

TEST(StartPictures, PassesOverLinesThatNameNoAssetOrNoSensibleSize)
{
    // In turn: a path that climbs out of its folder, a name with no picture behind it, a width far
    // too large and a width of zero.
    const AssetPicture refused[] = {
        {"assets/../etc/passwd", {10, 10}},
        {"assets/images/default/none.png", {10, 10}},
        {logo.path, {100'000, 10}},
        {logo.path, {0, 10}},
    };
    QByteArray lines;
    for (const AssetPicture& picture : refused)
        lines += picture.path.toUtf8() + '\t' + QByteArray::number(picture.size.width()) + '\t' +
                 QByteArray::number(picture.size.height()) + "\t1\t00000000\t1\n";
    // Malformed lines come first and the good one last, so a reader that gave up at a bad line
    // would never reach the logo.
    lines += "assets/images/default/logo.png\t10\t10\t9\t00000000\t1\n"
             "assets/images/default/logo.png\tten\t10\t1\t00000000\t1\n"
             "not a line at all\n\n"
             "assets/images/default/logo.png\t88\t88\t1\t00000000\t1\n";
    writeList(lines);
    // Ten seconds keep the recording open during the checks. Had it ended, an untaken picture
    // would be gone anyway, and the refusals would prove nothing.
    StartPictures::prepare(listFile(), std::chrono::seconds(10));
    awaitDrawn();
    for (const AssetPicture& picture : refused)
        EXPECT_FALSE(StartPictures::take(picture)) << picture.path.toStdString() << ' ' << picture.size.width();
    const std::optional<QImage> ahead = StartPictures::take(logo);
    ASSERT_TRUE(ahead);
    EXPECT_EQ(*ahead, renderAsset(logo));
}

} // namespace
} // namespace ondrel
