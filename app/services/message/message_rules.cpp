#include "services/message/message_rules.h"

#include "services/images/image_url.h"
#include "services/message/chat_page_utils.h"
#include "services/message/message_content.h"

namespace ondrel::ChatPageUtils {

namespace {

bool hasType(const MessageEntity& message, std::initializer_list<const char*> types)
{
    return std::ranges::any_of(types, [&](const char* type) { return message.type == QLatin1String(type); });
}

bool lacksUpload(const MessageEntity& message)
{
    if (!QStringList{"audio", "image", "video", "file"}.contains(kindOf(message)))
        return false;
    const QString content = message.content.trimmed();
    const Json url =
        Json::parse(content).first("url", "originUrl", "videoUrl", "fileUrl", "audioUrl", "voiceUrl", "src");
    return !isWebUrl((content.startsWith(u'{') && content.endsWith(u'}') ? url.text() : content).toLower());
}

} // namespace

QString kindOf(const MessageEntity& message)
{
    return message.status == MessageStatus::recalled ? "recall"
                                                     : normalizeMessageType(message.type, message.messageType);
}

bool isMoney(const MessageEntity& message)
{
    return hasType(message, {"red_packet", "25", "transfer", "27"}) || message.messageType == 25 ||
           message.messageType == 27;
}

bool isRechargeCard(const MessageEntity& message)
{
    return hasType(message, {"recharge_card", "24", "recharge"});
}

std::optional<QString> getMessageNotForwardableReason(const MessageEntity& message)
{
    if (message.status == MessageStatus::uploading)
        return "发送中的消息无法转发";
    if (message.status == MessageStatus::failed || message.status == MessageStatus::stickerFailed)
        return "无法转发发送失败的消息";
    if (message.status == MessageStatus::recalled || hasType(message, {"21", "recall"}))
        return "已撤回的消息无法转发";
    if (isRechargeCard(message))
        return "充值类卡片消息暂不支持转发";
    if (isMoney(message))
        return "红包和转账消息暂不支持转发";
    if (lacksUpload(message))
        return "发送失败或未上传成功的文件消息无法转发";
    return {};
}

QString getQuoteText(const MessageEntity& message)
{
    struct Preview {
        const char* code;
        const char* name;
        const char* label;
        const char* key = nullptr;
        const char* suffix = "";
    };
    static constexpr Preview previews[] = {
        {"1", "image", "[图片]"},
        {"2", "file", "[文件] ", "name"},
        {"3", "audio", "[语音] ", "duration", "\""},
        {"4", "video", "[视频]"},
        {"5", "user_card", "[个人名片] ", "nickName"},
        {"6", "group_card", "[群名片] ", "groupName"},
        {"7", "sticker", "[动画表情] ", "name"},
    };
    if (hasType(message, {"0", "text"}))
        return message.content;
    for (const Preview& preview : previews) {
        if (!hasType(message, {preview.code, preview.name}))
            continue;
        if (!preview.key)
            return preview.label;
        if (const Json content = Json::parse(message.content); content.isObject())
            return preview.label + content[preview.key].text() + preview.suffix;
    }
    return "[消息]";
}

std::optional<QString> getQuoteMediaUrl(const MessageEntity& message)
{
    const Json content = Json::parse(message.content);
    if (hasType(message, {"1", "image", "7", "sticker"})) {
        const Json url = content.first("thumbUrl", "imageUrl", "originUrl", "coverUrl", "url");
        return url.isPresent() && !url.isText() ? std::nullopt : std::optional(url.text(message.content));
    }
    if (!hasType(message, {"4", "video"}))
        return {};
    if (const QString poster = content.first("poster", "coverUrl", "cover", "thumbUrl").text(); !poster.isEmpty())
        return poster;
    const QString video = content.first("videoUrl", "url").text(message.content);
    return isWebUrl(video) ? std::optional(videoSnapshotUrl(video)) : std::nullopt;
}

ChatMessage plainChatMessage(const MessageEntity& message)
{
    return {.id = message.messageId,
            .senderId = message.sendId,
            .content = message.content,
            .timeText = formatTime(message.timestamp),
            .isSelf = message.isSelf,
            .isRead = message.isRead,
            .type = kindOf(message),
            .extraJson = message.extraJson.value_or(QString()),
            .status = message.status};
}

QString bubbleSkinOf(const Json& object)
{
    return object.first("chatBubble", "bubble", "chatBubbleUrl", "bubbleUrl", "headImageBubble").text();
}

} // namespace ondrel::ChatPageUtils
