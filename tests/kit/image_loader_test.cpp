/*
 * Tests how image addresses are rewritten and how the loader, its memory, the disk cache and the
 * avatar precache work together. Pictures come from a local server whose request count shows
 * whether something was fetched, shared, retried or served from a cache. The loader hands out a
 * picture at once with a status that changes later, while load() gives a task that ends with the
 * image or an error. Faults are set for a path and a number of requests, so their order matters
 * within a test.
 */
#include "core/common/owned.h"
#include "core/network/media_cache.h"
#include "picture_samples.h"
#include "services/images/image_loader.h"
#include "services/images/image_precache_helper.h"
#include "services/images/image_url.h"
#include "support/devserver.h"

#include <cmath>

namespace ondrel {
namespace {

using namespace test;
using Status = Picture::Status;

QString resizedTo(int width)
{
    return QString("x-oss-process=image/resize,w_%1/format,webp/quality,q_80").arg(width);
}

TEST(ImageUrl, MovesToTheContentHostAndAsksForTheWidthShown)
{
    // Asked before the hosts are set, so the address stays on its own host; without a width it
    // falls back to 400.
    EXPECT_EQ(optimizeOssImageUrl("http://store.test/a"), "http://store.test/a?" + resizedTo(400));
    qputenv("ONDREL_STORAGE_HOST", "store.test");
    qputenv("ONDREL_CDN_HOST", "cdn.test");
    qputenv("ONDREL_OUTSIDE_AVATAR_HOST", "faces.test");
    // Empty addresses, local paths and the outside avatar host stay untouched, and an address that
    // is already processed only changes its host. A present query is continued with an ampersand.
    // Huge widths stop at 1080, while infinite or negative ones fall back to 400.
    const std::tuple<QString, double, QString> cases[] = {
        {"", 48, ""},
        {"/home/store.test/a.png", 48, "/home/store.test/a.png"},
        {"https://store.test/a?x-oss-process=z", 48, "https://cdn.test/a?x-oss-process=z"},
        {"https://faces.test/a", 48, "https://faces.test/a"},
        {"https://store.test/a?v=1", 100.3, "https://cdn.test/a?v=1&" + resizedTo(250)},
        {"http://h/a", 1e30, "http://h/a?" + resizedTo(1080)},
        {"http://h/a", INFINITY, "http://h/a?" + resizedTo(400)},
        {"http://h/a", -1, "http://h/a?" + resizedTo(400)},
    };
    for (const auto& [url, width, expected] : cases)
        EXPECT_EQ(optimizeOssImageUrl(url, width), expected);
    // Avatars use three steps: up to 50 asks for 120, up to 80 for 200, and above that for 400.
    // The pairs at 50.5 and 81 lie just past the bounds.
    for (const auto& [size, width] : {std::pair{50.0, 120}, {50.5, 200}, {80, 200}, {81, 400}, {NAN, 120}})
        EXPECT_EQ(avatarImageUrl("http://h/a", size), "http://h/a?" + resizedTo(width));
}

class ImageLoading : public testing::Test {
protected:
    devserver::Server& server = startDevserver(Seed::Nothing);
    // Initialised after the server, which it needs; keep the members in this order. The path is
    // fixed so that the tests can set faults for it.
    const QString url = publishAt(server, "/red.png", plainPicture(Qt::red));
    ImageLoader& loader = ImageLoader::instance();
};

TEST_F(ImageLoading, FetchesAnAddressOnceForAllSizesAndKeepsItOnDisk)
{
    const QObject viewer;
    qint64 progress = 0;
    const auto small = loader.picture({url, {{16, 16}}});
    const auto large = loader.picture({url, {{32, 32}}});
    // Asks the cache for an address both pictures are already waiting for; the count at the end
    // proves that all three shared one download.
    await(MediaCache::instance().fetch(url, {&viewer, [&](qint64 done, qint64) { progress = done; }}));
    WAIT_FOR(small->status() == Status::Ready && large->status() == Status::Ready);
    EXPECT_EQ(small->image().size(), QSize(16, 16));
    EXPECT_EQ(progress, plainPicture(Qt::red).size());
    EXPECT_FALSE(loader.picture({url, {{48, 48}}})->image().isNull()) << "another size stands in at once";

    loader.clearMemory();
    // Memory is empty, so the picture has to load again, but the bytes still lie on disk and the
    // server sees no second request.
    EXPECT_EQ(loader.picture({url, {{16, 16}}})->status(), Status::Loading);
    EXPECT_EQ(await(loader.load({url})).pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(await(MediaCache::instance().bytes(url)), plainPicture(Qt::red));
    EXPECT_EQ(server.requestCount(), 1);

    await(MediaCache::instance().clear());
    EXPECT_EQ(MediaCache::instance().cachedFile(url), "");
}

TEST_F(ImageLoading, RetriesWhatMayPassAndKeepsNoRubbish)
{
    server.faults().failWithStatus("/red.png", 404, 1);
    EXPECT_THROW(await(loader.load({url})), Error);
    EXPECT_EQ(loader.picture({url})->status(), Status::Failed);
    // A 404 is final for this load, so it is not tried again, and the failure is remembered for
    // the next viewer.
    EXPECT_EQ(server.requestCount(), 1);

    // An answer that succeeds but holds no picture must not stay in the cache, or the next load
    // would fail on it without asking the server.
    server.faults().respond("/red.png", {.body = "<html>Sign in to this network</html>"}, 1);
    EXPECT_THROW(await(loader.load({url})), Error);

    server.faults().failWithStatus("/red.png", 503, 3);
    EXPECT_FALSE(await(loader.load({url})).isNull());
    // One request for the 404, one for the page, three answered with 503 and the one that
    // succeeded make six.
    EXPECT_EQ(server.requestCount(), 6);
}

TEST_F(ImageLoading, AFailedPictureOnScreenHealsLater)
{
    setTimeScale(0.001);
    server.faults().failWithStatus("/red.png", 404, 1);
    const auto shown = loader.picture({url});
    WAIT_FOR(shown->status() == Status::Failed);
    // Asks again on each try, as a repaint would. The picture held since the failure must receive
    // the image too, not just a newly made one.
    WAIT_FOR(loader.picture({url})->status() == Status::Ready);
    EXPECT_FALSE(shown->image().isNull());
}

TEST_F(ImageLoading, MemoryIsBoundedByCountAndByBytes)
{
    // A missing entry starts to load when it is asked for, so the one expected to be kept is
    // checked first.
    const auto isKept = [&](const ImageRequest& request) { return loader.picture(request)->status() == Status::Ready; };
    const QString file = fileWith("big.bmp", plainPicture(Qt::red, {3000, 3000}, "bmp"));
    // At four bytes a pixel each of these takes about 36 MB, so the limit on bytes is reached long
    // before the limit on entries: the third pushes out the first.
    for (const int side : {2998, 2999, 3000})
        await(loader.load({file, {{side, side}}}));
    EXPECT_TRUE(isKept({file, {{2999, 2999}}}));
    EXPECT_FALSE(isKept({file, {{2998, 2998}}}));

    for (int side = 1; side <= ImageLoader::maxEntries + 1; ++side)
        await(loader.load({url, {{side, side}}}));
    EXPECT_TRUE(isKept({url, {{3, 3}}}));
    EXPECT_FALSE(isKept({url, {{1, 1}}}));
}

TEST_F(ImageLoading, RowsThatScrolledPastAreNotFetched)
{
    // The returned pictures are dropped at once, so nobody is waiting for these 500 addresses when
    // their turn comes.
    for (int row = 0; row < 500; ++row)
        loader.picture({url + "?row=" + QString::number(row)});
    await(loader.load({url}));
    EXPECT_LT(server.requestCount(), 20);
}

TEST_F(ImageLoading, TheDiskCacheDropsItsOldestFiles)
{
    // Its trimming may still run as the test ends.
    EndsFirst<MediaCache> cache(2500);
    QStringList files;
    for (int index = 0; index < 3; ++index) {
        files.append(await(cache.fetch(publish(server, "clip.mp4", QByteArray(1000, 'x')))));
        QFile file(files.last());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Sets the ages by hand, because files written this quickly could carry times too close to
        // tell apart. Qt can only set the time on an open file.
        file.setFileTime(QDateTime::fromSecsSinceEpoch(1000 + index), QFile::FileModificationTime);
    }
    WAIT_FOR(!QFile::exists(files[0]));
    EXPECT_TRUE(QFile::exists(files[1]) && QFile::exists(files[2]));
}

TEST_F(ImageLoading, AvatarsArePrecachedOnce)
{
    const QString noted = publishAt(server, "/noted.png", plainPicture(Qt::blue));
    ImagePrecacheHelper::precacheAvatarList({noted});
    // Holds one address twice and one whose precaching has already begun, next to entries that are
    // not pictures on the server; none of these may keep the task from ending.
    const QStringList avatars{server.apiUrl() + "/missing.png", url, url, noted, "/etc/hostname", ""};
    await(ImagePrecacheHelper::precacheAvatarListAsync(avatars));
    // The second call finds nothing left to do, so its task is finished as soon as it is returned.
    EXPECT_FALSE(ImagePrecacheHelper::precacheAvatarListAsync(avatars).isRunning());
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_FALSE(loader.picture({avatarImageUrl(url, 40), {{80, 80}, ImageFit::Cover}})->image().isNull());
}

} // namespace
} // namespace ondrel
