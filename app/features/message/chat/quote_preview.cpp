#include "features/message/chat/quote_preview.h"

#include "core/common/json.h"
#include "core/common/message_type.h"
#include "services/images/image_url.h"
#include "services/message/message_content.h"

namespace ondrel::QuotePreview {

using enum MessageType;

QString getQuoteText(const MessageEntity& message)
{
    struct Preview {
        MessageType type;
        const char* label;
        const char* key = nullptr;
        const char* suffix = "";
        /// Named as its card names it.
        bool card = false;
    };
    static constexpr Preview previews[] = {
        {Image, "[图片]"},
        {File, "[文件] ", "name"},
        {Voice, "[语音] ", "duration", "\""},
        {Video, "[视频]"},
        {UserCard, "[个人名片] ", nullptr, "", true},
        {GroupCard, "[群名片] ", "groupName"},
        {Sticker, "[动画表情] ", "name"},
    };
    if (isType(message.type, Text))
        return message.content;
    for (const Preview& preview : previews) {
        if (!isType(message.type, preview.type))
            continue;
        if (!preview.key && !preview.card)
            return preview.label;
        if (const Json content = Json::parse(message.content); content.isObject())
            return preview.label + (preview.card ? cardName(content) : content[preview.key].text()) + preview.suffix;
    }
    return "[消息]";
}

std::optional<QString> getQuoteMediaUrl(const MessageEntity& message)
{
    const Json content = Json::parse(message.content);
    if (isType(message.type, Image) || isType(message.type, Sticker)) {
        const Json url = content.first("thumbUrl", "imageUrl", "originUrl", "coverUrl", "url");
        return url.isPresent() && !url.isText() ? std::nullopt : std::optional(url.text(message.content));
    }
    if (!isType(message.type, Video))
        return {};
    if (const QString poster = content.first("poster", "coverUrl", "cover", "thumbUrl").text(); !poster.isEmpty())
        return poster;
    const QString video = content.first("videoUrl", "url").text(message.content);
    return isWebUrl(video) ? std::optional(videoSnapshotUrl(video)) : std::nullopt;
}

} // namespace ondrel::QuotePreview
