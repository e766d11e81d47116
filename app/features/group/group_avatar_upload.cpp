/*
 * Picks, uploads and parses in one coroutine, turning a cancelled pick, an empty reply and a
 * thrown standard exception alike into an empty result, so that callers need only test the
 * optional.
 */
#include "features/group/group_avatar_upload.h"

#include "core/common/error.h"
#include "services/upload/upload_api_service.h"
#include "shared/utils/image_picker_util.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

Task<std::optional<GroupAvatar>> pickAndUploadGroupAvatar()
{
    try {
        const auto path = co_await ImagePickerUtil::pickImageFromGallery();
        if (!path)
            co_return std::nullopt;
        ToastUtil::show("正在上传群头像...");
        const Json reply = co_await UploadApiService::uploadImage(*path, true);
        if (!reply.isPresent()) {
            ToastUtil::show("上传失败: 接口无返回");
            co_return std::nullopt;
        }
        const auto avatar = groupAvatarOf(reply);
        // The reply can be present and still name no address; the empty optional then picks the
        // failure text and is returned as it is.
        ToastUtil::show(avatar ? "群头像上传成功" : "上传失败: 无法解析返回的图片地址");
        co_return avatar;
    } catch (const std::exception& error) {
        ToastUtil::show("上传异常: " + errorText(error));
    }
    co_return std::nullopt;
}

} // namespace ondrel
