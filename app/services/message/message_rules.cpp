/*
 * Answers questions about a stored message: what kind it is, whether it may be forwarded, and how
 * it looks as a ChatMessage. Most answers build on kindOf, in which a recalled status outweighs
 * the stored type. The forwarding check runs through its reasons in order and gives the first that
 * applies.
 */
#include "services/message/message_rules.h"

#include "core/common/message_type.h"
#include "core/common/time_util.h"
#include "services/images/image_url.h"
#include "services/message/message_content.h"

namespace ondrel::MessageRules {

using enum MessageType;

namespace {

bool lacksUpload(const MessageEntity& message)
{
    // Other kinds need no uploaded file, so they never count as lacking one.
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
    return isType(message.type, message.messageType, RedPacket) || isType(message.type, message.messageType, Transfer);
}

bool isRechargeCard(const MessageEntity& message)
{
    return isType(message.type, RechargeCard) || message.type == u"recharge";
}

// No value means that the message may be forwarded. The order picks the wording: a picture still
// uploading has no web address either, but it is reported as being sent because that test comes
// before lacksUpload.
std::optional<QString> getMessageNotForwardableReason(const MessageEntity& message)
{
    if (message.status == MessageStatus::uploading)
        return "发送中的消息无法转发";
    if (message.status == MessageStatus::failed || message.status == MessageStatus::stickerFailed)
        return "无法转发发送失败的消息";
    if (message.status == MessageStatus::recalled || isType(message.type, TextTip) || isType(message.type, Recall))
        return "已撤回的消息无法转发";
    if (isRechargeCard(message))
        return "充值类卡片消息暂不支持转发";
    if (isMoney(message))
        return "红包和转账消息暂不支持转发";
    if (lacksUpload(message))
        return "发送失败或未上传成功的文件消息无法转发";
    return {};
}

// The type is the normalised kind, so a recalled picture arrives as "recall". The extra JSON is
// carried along because wasSentFromHere looks there for the mark of a local echo. The sender's
// name is not filled in here.
ChatMessage plainChatMessage(const MessageEntity& message)
{
    return {.id = message.messageId,
            .senderId = message.sendId,
            .content = message.content,
            .timeText = TimeUtil::formatTime(message.timestamp),
            .isSelf = message.isSelf,
            .isRead = message.isRead,
            .type = kindOf(message),
            .extraJson = message.extraJson.value_or(QString()),
            .status = message.status};
}

QString bubbleSkinOf(const Json& object)
{
    // The keys are tried from left to right, so "chatBubble" wins over "bubbleUrl" when both are
    // given.
    return object.first("chatBubble", "bubble", "chatBubbleUrl", "bubbleUrl", "headImageBubble").text();
}

} // namespace ondrel::MessageRules
