#include "core/database/message_preview.h"

#include "core/common/json.h"
#include "core/common/message_type.h"

#include <algorithm>

namespace ondrel::store {

using enum MessageType;

namespace {

/// A kind whose preview is a label, followed by one field of its content where it names one.
struct LabelledKind {
    MessageType type;
    const char* label;
    const char* field = nullptr;
};

constexpr LabelledKind labelledKinds[] = {
    {Image, "[图片]"},
    {Video, "[视频]"},
    {File, "[文件]", "name"},
    {Voice, "[语音]"},
    {UserCard, "[个人名片]", "nickName"},
    {GroupCard, "[群名片]", "groupName"},
    {Sticker, "[动画表情]", "name"},
    {MergedRecord, "[聊天记录]", "title"},
};

bool isOneOf(const QString& type, std::initializer_list<MessageType> types)
{
    return std::ranges::any_of(types, [&](MessageType each) { return isExactType(type, each); });
}

/// A system notice, and not one of the events that are written down as system messages.
bool isSystemNotice(const QString& type)
{
    const auto code = parseInteger(type);
    return type == u"system" || (code && *code < qint64(FriendRequest) && normalizeMessageType(type) == u"system");
}

const LabelledKind* labelledKind(const QString& type)
{
    for (const LabelledKind& kind : labelledKinds) {
        if (isExactType(type, kind.type))
            return &kind;
    }
    return nullptr;
}

QString labelledPreview(const LabelledKind& kind, const QString& content)
{
    const QString label = kind.label;
    if (!kind.field)
        return label;
    const Json body = Json::parse(content);
    return body.isObject() ? QString(label + ' ' + body[kind.field].text()) : label;
}

QString redPacketPreview(const Json& body)
{
    const QString remark = body["remark"].text();
    return remark.isEmpty() ? QString("[红包]") : QString("[红包] " + remark);
}

QString transferPreview(const Json& body)
{
    const QString amount = body["amount"].text();
    const QString remark = body["remark"].text();
    if (!remark.isEmpty())
        return "[转账] ¥" + amount + ' ' + remark;
    return amount.isEmpty() ? QString("[转账]") : QString("[转账] ¥" + amount);
}

QString noticeText(const Json& body, const QString& fallback)
{
    return body.first("content", "text", "msg").text(fallback);
}

QString systemPreview(const QString& content)
{
    const Json body = Json::parse(content);
    return body.isObject() ? noticeText(body, "[系统消息]") : content;
}

QString genericPreview(const QString& content)
{
    const QString trimmed = content.trimmed();
    if (!trimmed.startsWith('{') && !trimmed.startsWith('['))
        return content;
    return noticeText(Json::parse(trimmed), "[消息]");
}

} // namespace

QString formatMessagePreview(const QString& type, const QString& content)
{
    if (isExactType(type, Text) || type == u"tip_text")
        return content;
    if (const LabelledKind* kind = labelledKind(type))
        return labelledPreview(*kind, content);
    if (isExactType(type, RedPacket))
        return redPacketPreview(Json::parse(content));
    if (isExactType(type, Transfer))
        return transferPreview(Json::parse(content));
    if (type == nameOf(VoiceCallRecord))
        return "[语音通话]";
    if (type == nameOf(VideoCallRecord))
        return "[视频通话]";
    if (isExactType(type, Recall))
        return content.contains("撤回") ? content : "撤回了一条消息";
    if (isSystemNotice(type))
        return systemPreview(content);
    return genericPreview(content);
}

bool isPlaceholderPreview(const QString& preview)
{
    const QString trimmed = preview.trimmed();
    return preview.isEmpty() || trimmed == "[消息]" || trimmed == "消息";
}

bool isUserWrittenType(const QString& type)
{
    return labelledKind(type) || isOneOf(type, {Text, RedPacket, Transfer});
}

QString addedMentionMark(const QString& marked, const QString& unmarked)
{
    for (const QString mark : {mentionMark, mentionAllMark})
        if (marked.size() == mark.size() + unmarked.size() && marked.startsWith(mark) && marked.endsWith(unmarked))
            return mark;
    return {};
}

} // namespace ondrel::store
