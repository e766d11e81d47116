/*
 * Builds the list of actions that a message offers and carries them out. messageMenuItems first
 * asks hasMessageMenu, then walks through the possible entries in display order and keeps those
 * whose condition holds and whose action exists. Some actions are callbacks handed in by the row's
 * owner; the others are coroutines here that copy, collect, save or open the content and report to
 * the user by toast. Those coroutines take the message by value, because they go on after the menu
 * and the row's inputs may be gone.
 */
#include "features/message/bubbles/message_menu.h"

#include "core/common/message_type.h"
#include "core/network/downloader.h"
#include "core/platform/app_paths.h"
#include "core/platform/system_open.h"
#include "services/api/sticker_api_service.h"
#include "services/images/image_url.h"
#include "services/message/message_content.h"
#include "services/message/voice_playback.h"
#include "shared/navigation/responsive_util.h"
#include "shared/utils/desktop_clipboard_util.h"
#include "shared/utils/media_saver.h"
#include "shared/widgets/toast_util.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrl>

namespace ondrel {

namespace {

bool hasType(const ChatMessage& message, std::initializer_list<MessageType> types)
{
    return std::ranges::any_of(types, [&](MessageType type) { return isType(message.type, type); });
}

/// By the number alone: a recalled message, named "recall", keeps its menu.
bool hasNumber(const ChatMessage& message, std::initializer_list<MessageType> types)
{
    return std::ranges::any_of(types, [&](MessageType type) { return message.type == QString::number(int(type)); });
}

// The label names the mode that a tap would switch to, while the toast names the mode that
// toggleVoicePlayMode reports after the switch. The mode is read when the menu is built, so the
// label belongs to that moment.
MenuItem voiceOutputItem()
{
    const bool isEarpiece = voicePlayModeProvider().get();
    return {isEarpiece ? "切换为扬声器播放" : "切换为听筒播放", isEarpiece ? "volume_up" : "phone_in_talk",
            [] { ToastUtil::show(toggleVoicePlayMode() ? "已切换为听筒播放模式" : "已切换为扬声器播放模式"); }};
}

Task<> copyImage(ChatMessage message)
{
    const QString image = messageImage(message);
    if (image.isEmpty())
        co_return ToastUtil::show("图片地址无效");
    ToastUtil::show("正在复制图片...");
    const bool copied = co_await DesktopClipboardUtil::copyImageToClipboard(image);
    ToastUtil::show(copied ? "已复制图片到剪贴板" : "复制图片失败");
}

Task<> collectSticker(ChatMessage message)
{
    try {
        co_await StickerApiService::collect(message.content);
        ToastUtil::show("已添加到表情包");
    } catch (const std::exception& error) {
        ToastUtil::show("添加失败: " + errorText(error));
    }
}

Task<> saveMediaToLocal(ChatMessage message)
{
    const MediaKind kind = message.type == u"video" ? MediaKind::Video : MediaKind::Image;
    const Json content = Json::parse(message.content);
    const Json address = content.first(kind == MediaKind::Video ? "videoUrl" : "originUrl", "url");
    const QString source = contentAddress(message, address);
    // Both refusals come before the target is chosen, so the user is not asked for a place when
    // nothing can be saved there. The local file check takes the address as written in the
    // content, not the one contentAddress made of it.
    if (!isWebUrl(source) || ownLocalFile(message, address.text()))
        co_return ToastUtil::show("暂不支持保存此类型文件");
    // Without a target the coroutine ends here and neither saves nor shows the starting toast.
    if (const auto target = co_await MediaSaver::chooseTarget(kind, source, "无保存权限")) {
        ToastUtil::show("开始保存...");
        co_await MediaSaver::save(kind, source, *target);
    }
}

Task<> downloadAndOpenFile(ChatMessage message)
{
    const Json content = Json::parse(message.content);
    const QString source = contentAddress(message, content.first("originUrl", "url"));
    if (!isWebUrl(source))
        co_return ToastUtil::show("文件地址无效");
    ToastUtil::show("开始下载文件...");
    try {
        // A folder of its own, so that the sender's choice of name replaces nothing.
        QTemporaryDir folder(AppPaths::temporary() + "/download-XXXXXX");
        // Thrown rather than shown here, so that a folder that cannot be created ends in the same
        // toast as a failed download.
        if (!folder.isValid())
            throw Error(folder.errorString());
        const QString name = AppPaths::safeFileName(content["name"].text(), "file_" + QString::number(nowMs()));
        const QString path = folder.filePath(name);
        co_await Downloader::toFile(nullptr, QUrl(resolveMediaUrl(source)), path);
        // Must come after the download and before the opening. If the download throws, the folder
        // still removes itself with whatever was written; once the file is complete it has to
        // outlive this coroutine, since another application reads it.
        folder.setAutoRemove(false);
        if (!openWithSystem(path))
            ToastUtil::show("无法打开文件: 没有可以打开它的应用");
    } catch (const std::exception& error) {
        ToastUtil::show("下载失败: " + errorText(error));
    }
}

} // namespace

bool hasMessageMenu(const ChatMessage& message)
{
    const bool isUploadingVideo = message.type == u"video" && message.status == MessageStatus::uploading;
    using enum MessageType;
    return !isUploadingVideo && !hasType(message, {VoiceCallRecord, VideoCallRecord, CallRecord}) &&
           !hasNumber(message, {Recall, ReadElsewhere}) && message.type != u"call";
}

QList<MenuItem> messageMenuItems(const BubbleInputs& inputs, const BubbleCallbacks& callbacks)
{
    const ChatMessage& message = inputs.message;
    if (!hasMessageMenu(message))
        return {};
    using enum MessageType;
    const bool isMoney = hasType(message, {RedPacket, Transfer});
    const bool isSticker = message.type == nameOf(Sticker);
    const bool isRecharge = hasType(message, {RechargeCard}) || message.type == u"recharge";
    // Money messages and recharge cards fail this whatever the bans say; for everything else the
    // inputs decide whether the given ban applies to this user. Forwarding, collecting and saving
    // all go through it.
    const auto allowed = [&](bool ban) { return !isMoney && !isRecharge && inputs.allowedDespite(ban); };
    // Wraps a coroutine as a menu action with its own copy of the message. The action ignores the
    // returned task, so the coroutine has to report its own failures.
    const auto withMessage = [&](Task<> (*work)(ChatMessage)) -> Action { return [work, message] { work(message); }; };

    QList<MenuItem> items;
    // An entry needs both a fitting message and a callable action, so a callback that the owner
    // left empty removes its entry without a further check. The order of the calls below is the
    // order of the menu.
    const auto offer = [&](bool fits, const QString& icon, const char* label, Action action, bool destructive = false) {
        if (fits && action)
            items.append({label, "assets/icons/chat/" + icon + ".svg", std::move(action), destructive});
    };
    if (hasType(message, {Voice}))
        items.append(voiceOutputItem());
    offer(hasType(message, {Text}), "fuzhi", "复制", [content = message.content] { copyText(content); });
    offer(hasType(message, {Image, Sticker}) && ResponsiveUtil::isDesktop(), "fuzhi", "复制图片",
          withMessage(copyImage));
    offer((inputs.isAdministrator() || message.isSelf) && !isMoney, "chehui", "撤回", callbacks.recall);
    // The callback is tested in the condition because the lambda around it is never empty, so the
    // test inside offer would let a missing callback through.
    offer(!isMoney && callbacks.quote, "yinyong", "引用",
          [quote = callbacks.quote, message] { quote(message.senderName, message.content); });
    offer(allowed(inputs.forbidForward), "zhuanfa", "转发", callbacks.forward);
    // A sticker is collected by the coroutine above and does not depend on callbacks.collect, so
    // its entry appears even where that callback is empty.
    offer(allowed(inputs.forbidCollect), "shoucang_icon", isSticker ? "收藏表情" : "收藏",
          isSticker ? withMessage(collectSticker) : callbacks.collect);
    offer(true, "duoxuan", "多选", callbacks.enterMultiSelect);
    offer(inputs.isAdministrator() && !isMoney, "zhiding", "置顶", callbacks.pinTop);
    offer(true, "delete", "删除", callbacks.remove, true);
    offer(allowed(inputs.forbidSave) && hasType(message, {File}), "xiazai", "下载并打开",
          withMessage(downloadAndOpenFile));
    offer(allowed(inputs.forbidSave) && hasType(message, {Image, Video}), "xiazai", "保存到本地",
          withMessage(saveMediaToLocal));
    return items;
}

void copyText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    ToastUtil::show("已复制文本");
}

} // namespace ondrel
