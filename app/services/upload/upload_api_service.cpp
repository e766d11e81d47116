#include "services/upload/upload_api_service.h"

#include "core/network/api_client.h"

namespace ondrel::UploadApiService {

Task<Json> uploadImage(QString filePath, bool isPermanent, Progress onProgress)
{
    const Path path = Path("/image/upload").with("isPermanent", isPermanent).with("thumbSize", 200);
    return ApiClient::instance().uploadFile(std::move(filePath), path, std::move(onProgress));
}

Task<Json> uploadVideo(QString filePath, Progress onProgress)
{
    return ApiClient::instance().uploadFile(std::move(filePath), "/video/upload", std::move(onProgress));
}

Task<Json> uploadNormalFile(QString filePath, Progress onProgress)
{
    return ApiClient::instance().uploadFile(std::move(filePath), "/file/upload", std::move(onProgress));
}

QString uploadedAddress(const Json& answer)
{
    return answer.firstFilled("originUrl", "url").orElse(answer["data"].firstFilled("originUrl", "url")).text();
}

} // namespace ondrel::UploadApiService
