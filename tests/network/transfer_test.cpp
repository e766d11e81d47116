/*
 * Moves files between a client and a test server over HTTP and checks both ends: what the request
 * carried and what ended up on disk. Uploads go through UploadApiService, downloads through
 * Downloader, and the server's faults are set before the call that is to meet them. A download
 * belongs to an owner object or scope, which can also cancel it. The tests hold downloads to one
 * rule: the target either gets the full content or stays as it was, with nothing partial beside
 * it.
 */
#include "core/network/app_env.h"
#include "core/network/body_cipher.h"
#include "core/network/downloader.h"
#include "devserver/pictures.h"
#include "network/network_fixture.h"
#include "services/upload/upload_api_service.h"

#include <QDir>

namespace ondrel::test {

namespace {

class TransferTest : public NetworkTest {
protected:
    QByteArray fetch(const QString& url) { return await(Downloader::bytes(&owner, url)); }
    // Hidden files count too, so a leftover temporary file shows up even under a dotted name.
    QStringList downloads() const { return QDir(homeDir() + "/new").entryList(QDir::Files | QDir::Hidden); }

    // No test here creates the "new" folder, so a download has to make it.
    const QString target = homeDir() + "/new/file";
};

TEST_F(TransferTest, AFileGoesUpAndComesBackEvenOnAnExpiredToken)
{
    const QByteArray content = BodyCipher::randomBytes(3 << 20);
    const QString path = writeFile(homeDir() + "/季度 报告#1.bin", content);
    std::pair<qint64, qint64> last;
    const Progress progress(&owner, [&](qint64 done, qint64 total) { last = {done, total}; });
    server.accounts().expireTokens();

    const QUrl url(await(UploadApiService::uploadNormalFile(path, progress)).text());
    EXPECT_EQ(url.fileName(), "季度 报告#1.bin");
    // The upload's progress counts the request body, which is larger than the file it wraps.
    EXPECT_GT(last.first, content.size());
    EXPECT_EQ(last.first, last.second);

    await(Downloader::toFile(&owner, url, target, {.onProgress = progress}));
    EXPECT_TRUE(readFile(target) == content);
    EXPECT_EQ(last, std::pair(qint64(content.size()), qint64(content.size())));
    EXPECT_EQ(server.lastRequest().token, "");
    EXPECT_EQ(failureOf(UploadApiService::uploadVideo(homeDir() + "/missing")).message(), "上传失败");
}

TEST_F(TransferTest, PicturesAreServedAtTheWidthAskedFor)
{
    const QString path =
        writeFile(homeDir() + "/a.png", devserver::encodePicture(devserver::paintLandscape(1, {600, 300})));
    auto listener = std::make_unique<QObject>();
    // The listener is destroyed while the upload is still under way: the upload must finish all
    // the same, and a progress call after that fails the test.
    const Task<Json> upload =
        UploadApiService::uploadImage(path, true, {listener.get(), [](qint64, qint64) { FAIL(); }});
    listener.reset();
    const Json image = await(upload);
    EXPECT_EQ(server.lastRequest().query, Json::parse(R"({"isPermanent":"true","thumbSize":"200"})"));
    // The picture is 600 by 300, so a width of 200 gives a height of 100, and 80 below gives 40.
    EXPECT_EQ(QImage::fromData(fetch(image["thumbUrl"].text())).size(), QSize(200, 100));
    const QString resized = image["originUrl"].text() + "?x-oss-process=image/resize,w_80/format,webp/quality,q_80";
    EXPECT_EQ(QImage::fromData(fetch(resized), "webp").size(), QSize(80, 40));
    EXPECT_FALSE(QImage::fromData(fetch(AppEnv::cartoonAvatarUrl("a&b"))).isNull());
}

TEST_F(TransferTest, AFailedDownloadLeavesWhatWasThere)
{
    const QString good = devserver::publish(server, "good", "old");
    server.faults().respond("/moved", {.status = 302, .body = "moved", .headers = {{"Location", good.toUtf8()}}});
    await(Downloader::toFile(&owner, server.apiUrl() + "/moved", target));

    const QString local = QUrl::fromLocalFile(target).toString();
    server.faults().drop("/dropped");
    server.faults().stall("/stalled");
    server.faults().respond("/local", Response::redirect(local));
    const std::pair<QString, QString> cases[] = {
        {local, "下载地址无效"},
        {server.apiUrl() + "/local", "网络连接异常，请检查网络设置"},
        {server.apiUrl() + "/missing", "下载失败 (404)"},
        {server.apiUrl() + "/dropped", "网络连接异常，请检查网络设置"},
        {devserver::publish(server, "long", QByteArray(101, 'x')), "文件过大"},
    };
    // The "long" body of 101 bytes is one over the limit of 100.
    for (const auto& [url, message] : cases)
        EXPECT_EQ(failureOf(Downloader::toFile(&owner, url, target, {.maxBytes = 100})).message(), message);
    EXPECT_EQ(failureOf(Downloader::toFile(&owner, server.apiUrl() + "/stalled", target, {.timeout = 50ms})).message(),
              "网络连接超时，请重试");
    const QString slow = devserver::publish(server, "slow", QByteArray(100, 'x'));
    // Bytes keep coming well within the 1 s timeout, so it takes the overall deadline to end this
    // one.
    server.faults().trickle(QUrl(slow).path(), 50ms);
    EXPECT_EQ(failureOf(Downloader::toFile(&owner, slow, target, {.timeout = 1s, .deadline = 1s})).message(),
              "网络连接超时，请重试");
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(downloads(), QStringList{"file"});
}

TEST_F(TransferTest, ADownloadCanBeAbortedFromItsOwnProgress)
{
    TaskScope scope;
    const QString url = devserver::publish(server, "large", QByteArray(8 << 20, 'x'));
    const Task<> download =
        Downloader::toFile(&scope, url, target, {.onProgress = {&scope, [&](qint64, qint64) { scope.cancel(); }}});
    WAIT_FOR(download.isCancelled());
    // Cancelling from inside the progress callback must leave no file, not even a partial one.
    EXPECT_EQ(downloads(), QStringList());
    EXPECT_EQ(fetch(url).size(), 8 << 20);
}

} // namespace

} // namespace ondrel::test
