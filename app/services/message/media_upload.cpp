#include "services/message/media_upload.h"

#include "services/images/image_url.h"
#include "services/message/message_content.h"
#include "services/upload/upload_api_service.h"

namespace ondrel {

using enum MessageType;

namespace {

Json dataOf(const Json& reply)
{
    if (!reply.isPresent())
        throw Error("文件上传失败，返回为空");
    return reply["data"].isObject() ? reply["data"] : reply;
}

QSize sizeIn(const Json& object, QSize fallback = {})
{
    return {int(object.first("w", "width").integer(fallback.width())),
            int(object.first("h", "height").integer(fallback.height()))};
}

} // namespace

void putMediaSize(QJsonObject& content, QSize size)
{
    if (size.isEmpty())
        return;
    content["w"] = content["width"] = size.width();
    content["h"] = content["height"] = size.height();
}

Task<QJsonObject> uploadMessageFile(MessageType type, QJsonObject content, QString path, Progress onProgress)
{
    if (type == Image) {
        const Json data = dataOf(co_await UploadApiService::uploadImage(path, false, onProgress));
        const QString url = data.first("originUrl", "url").text();
        content["url"] = url;
        content["thumbUrl"] = data["thumbUrl"].text(url);
        putMediaSize(content, sizeIn(data, sizeIn(content)));
    } else if (type == Video) {
        const Json data = dataOf(co_await UploadApiService::uploadVideo(path, onProgress));
        const QString url = data.first("videoUrl", "url", "originUrl").text();
        content["videoUrl"] = url;
        content["poster"] = data.first("poster", "coverUrl", "thumbUrl").text(videoSnapshotUrl(url));
        putMediaSize(content, sizeIn(data));
    } else {
        const Json reply = co_await UploadApiService::uploadNormalFile(path);
        const Json data = reply["data"].orElse(reply);
        content["url"] = (data.isText() ? data : data.first("originUrl", "url")).text();
    }
    requireUploaded(type, content);
    co_return content;
}

void requireUploaded(MessageType type, const QJsonObject& content)
{
    const QString url = Json(content)[type == Video ? "videoUrl" : "url"].text();
    if (type == Image && !isWebUrl(url))
        throw Error("图片上传失败，未获取到有效网络地址");
    if (type == Video && !isWebUrl(url))
        throw Error("视频上传失败，未获取到有效网络地址");
    if (type == Voice && (url.isEmpty() || url == content["localPath"].toString()))
        throw Error("上传音频失败");
}

} // namespace ondrel
