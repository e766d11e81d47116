/*
 * Reads the JSON of a merged chat record into plain structs and builds one-line previews of its
 * entries. The record's lists stay raw JSON arrays. An entry is read when its line is wanted:
 * formatForwardPreviewText gets a MergedItem first and then lets previewLine choose the words.
 */
#include "services/message/merged_record.h"

#include "core/common/message_type.h"

namespace ondrel {

namespace {

QJsonArray firstList(const Json& content, std::initializer_list<const char*> keys)
{
    // The first key that holds an array wins even if that array is empty, so an empty "items" is
    // not replaced by "list".
    for (const char* key : keys)
        if (content[key].isArray())
            return content[key].array();
    return {};
}

QString previewLine(const MergedItem& item)
{
    using enum MessageType;
    static constexpr std::pair<MessageType, const char*> labels[] = {
        {Image, "[图片]"},        {File, "[文件]"},        {Voice, "[语音]"},      {Video, "[视频]"},
        {UserCard, "[个人名片]"}, {GroupCard, "[群名片]"}, {Sticker, "[动画表情]"}};
    // A summary that starts with '{' is raw JSON, so the type or the content decides instead.
    if (!item.summary.isEmpty() && !item.summary.startsWith('{'))
        return item.summary;
    if (const auto* found =
            std::ranges::find(labels, MessageType(item.type), &std::pair<MessageType, const char*>::first);
        found != std::end(labels))
        return found->second;
    // For a type without a label the keys decide, and their order matters: a voice note with both
    // "duration" and "url" must be caught before the bare "url" test calls it a picture.
    if (item.content.contains("\"videoUrl\""))
        return "[视频]";
    if (item.content.contains("\"duration\""))
        return "[语音]";
    if (item.content.contains("\"url\""))
        return "[图片]";
    if (item.content.startsWith('{'))
        return Json::parse(item.content).first("content", "text").text("[消息]");
    return item.content;
}

} // namespace

MergedItem MergedItem::from(const Json& item)
{
    if (!item.isObject())
        return {.content = item.text()};
    // Only the record's sender keys, in their order: a person's own name keys ("nickname") name no sender here.
    return {.senderName = item.first("sendNickName", "sender", "senderName", "senderNickName").text(),
            .summary = item["summary"].text(),
            .content = item["content"].text(),
            .type = item.first("type", "messageType").integer()};
}

MergedRecord MergedRecord::from(const Json& content)
{
    // With "list" alone, preview and items both hold it; with "preview" alone, items falls back to
    // it.
    return {.title = content["title"].text("聊天记录"),
            .count = content["count"].text(),
            .preview = firstList(content, {"preview", "list"}),
            .items = firstList(content, {"items", "list", "preview"})};
}

QString formatForwardPreviewText(const Json& item)
{
    if (!item.isObject())
        return item.text();
    const MergedItem read = MergedItem::from(item);
    return read.senderName.isEmpty() ? previewLine(read) : read.senderName + ": " + previewLine(read);
}

} // namespace ondrel
