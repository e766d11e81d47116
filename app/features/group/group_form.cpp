/*
 * Holds the picture tile and the common column of the group forms. The tile runs the whole change
 * itself: a tap starts a coroutine that picks, uploads and parses, then stores the result and
 * repaints. A form reads the outcome from the tile's avatar when it needs it, as no callback
 * reports a change. The column is only laid out here; its fields and button come from the caller.
 */
#include "features/group/group_form.h"

#include "core/common/error.h"
#include "services/upload/upload_api_service.h"
#include "shared/kit/fields.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/text.h"
#include "shared/utils/image_picker_util.h"
#include "shared/widgets/people/avatar_painter.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

constexpr double tileRadius = 16;
constexpr double cameraSize = 26;

// Puts a bold caption 8 above its field, so that the form's three text rows look alike.
Column labelled(const QString& label, QWidget* field)
{
    return Column{Spacing{8}, new Text(label, styles::label.bold()), field};
}

} // namespace

GroupAvatarTile::GroupAvatarTile(QString placeholder, bool cameraBadge)
    : Pressable("设置群头像", {}, tileRadius), m_placeholder(std::move(placeholder)), m_cameraBadge(cameraBadge)
{
    // The base is built with an empty action, and the tap is wired here, once the tile's own
    // members exist.
    setOnTap([this] { change(); });
    setFixedSize(tileSize, tileSize);
}

void GroupAvatarTile::setAvatar(GroupAvatar avatar)
{
    m_avatar = std::move(avatar);
    update();
}

// The avatar is replaced only after the reply has given a usable address. A cancelled pick, an
// empty reply or an exception leaves the former picture on show and in avatar().
Task<> GroupAvatarTile::change()
{
    try {
        const auto path = co_await ImagePickerUtil::pickImageFromGallery();
        if (!path)
            co_return;
        ToastUtil::show("正在上传群头像...");
        const Json reply = co_await UploadApiService::uploadImage(*path, true);
        if (!reply.isPresent())
            co_return ToastUtil::show("上传失败: 接口无返回");
        const auto avatar = groupAvatarOf(reply);
        if (!avatar)
            co_return ToastUtil::show("上传失败: 无法解析返回的图片地址");
        setAvatar(*avatar);
        ToastUtil::show("群头像上传成功");
    } catch (const std::exception& error) {
        ToastUtil::show("上传异常: " + errorText(error));
    }
}

void GroupAvatarTile::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    const QRectF tile(0, 0, tileSize, tileSize);
    // The thumbnail is what gets drawn; groupAvatarOf fills it with the full address when the
    // upload named none. Anything not starting with "http" yields to the placeholder, if one is
    // set.
    if (m_avatar.thumb.startsWith(u"http") || m_placeholder.isEmpty())
        paintOndrelAvatar(painter, tile, {m_avatar.thumb, {}, {}, true, tileRadius}, this);
    else
        paintAsset(painter, tile, m_placeholder);
    paintShade(painter, tile);
    if (m_cameraBadge) {
        const QRectF badge(tileSize - cameraSize, tileSize - cameraSize, cameraSize, cameraSize);
        fillRounded(painter, badge, cameraSize, colors::card.get());
        // An inset of 2 on each side leaves a 22 wide disc inside the 26 wide one, so the card
        // colour shows as a ring.
        fillRounded(painter, badge.adjusted(2, 2, -2, -2), cameraSize, colors::primary.get());
        paintIcon(painter, centeredIn(badge, {14, 14}), "photo_camera", colors::white);
    }
    paintFocusRing(painter, tile);
}

QWidget* groupForm(GroupAvatarTile* tile, TextField* name, TextField* remark, TextField* nickname, Button* button)
{
    // The closing stretch takes up spare height, keeping the fields together at the top.
    return new ScrollView(Column{Padding{20, 16, 20, 24}, Spacing{18}, Centered{tile}, labelled("群聊名称", name),
                                 labelled("群聊备注", remark), labelled("我在本群的昵称", nickname), Gap{8}, button,
                                 Stretch{}});
}

} // namespace ondrel
