/*
 * Takes uploaded images, videos and other files, publishes their bytes and answers with the URLs,
 * and also draws pictures from a seed. The upload routes share the steps of uploadOf and publish
 * and differ in what they check and add: an image must decode, a video gets a cover.
 */
#include "devserver/files.h"
#include "devserver/pictures.h"

namespace ondrel::devserver {

namespace {

QJsonObject storeImage(Server& server, const Request& request)
{
    const Upload upload = uploadOf(request);
    // Decoded only to check the format and to measure it; the bytes published are the ones
    // uploaded.
    const QImage picture = QImage::fromData(upload.bytes);
    if (picture.isNull())
        throw Refusal("图片格式不合法");
    const QString url = publish(server, upload.name, upload.bytes);
    const int thumbSize = int(request.query["thumbSize"].integer(200));
    return {{"originUrl", url},
            {"thumbUrl", thumbnailUrl(url, thumbSize)},
            {"w", picture.width()},
            {"h", picture.height()}};
}

/// The video is not decoded: its cover is a painted one.
QJsonObject storeVideo(Server& server, const Request& request)
{
    const Upload upload = uploadOf(request);
    // The variant is captured by value, so the painter does not depend on `upload`. Videos of
    // equal byte size get the same cover variant.
    const auto cover = [variant = int(upload.bytes.size())] { return paintLandscape(variant, {640, 360}); };
    return {{"videoUrl", publish(server, upload.name, upload.bytes)},
            {"coverUrl", publishPicture(server, "cover.jpg", cover)}};
}

Response drawCartoon(const Request& request)
{
    // A 16-bit checksum, so the variant lies in 0 to 65535 and the same seed gives the same one
    // each time.
    const int variant = qChecksum(request.query["seed"].text().toUtf8());
    // The first argument is the {style} of the path; each style other than "identicon" gets an
    // avatar.
    const QImage picture = request.args.first() == u"identicon" ? paintEmblem(variant, 160) : paintAvatar(variant, 160);
    return {.body = encodePicture(picture), .contentType = "image/png"};
}

} // namespace

void addFileRoutes(Server& server)
{
    serveKeptFiles(server);
    server.post("/image/upload", [&server](const Request& request) { return storeImage(server, request); });
    server.post("/video/upload", [&server](const Request& request) { return storeVideo(server, request); });
    server.post("/file/upload", [&server](const Request& request) {
        const Upload upload = uploadOf(request);
        return publish(server, upload.name, upload.bytes);
    });
    server.get("/7.x/{style}/png", &drawCartoon, Access::Anyone);
}

} // namespace ondrel::devserver
