#include "core/database/message_preview.h"

#include "core/common/json.h"

#include <algorithm>

namespace ondrel::store {
namespace {

/// A kind whose preview is a label, followed by one field of its content where it names one.
struct LabelledKind {
    const char* name;
    const char* code;
    const char* label;
    const char* field = nullptr;
};

constexpr LabelledKind labelledKinds[] = {
    {"image", "1", "[图片]"},
    {"video", "4", "[视频]"},
    {"file", "2", "[文件]", "name"},
    {"audio", "3", "[语音]"},
    {"user_card", "5", "[个人名片]", "nickName"},
    {"group_card", "6", "[群名片]", "groupName"},
    {"sticker", "7", "[动画表情]", "name"},
    {"forward_record", "23", "[聊天记录]", "title"},
};

bool isOneOf(const QString& type, std::initializer_list<const char*> names)
{
    return std::ranges::any_of(names, [&](const char* name) { return type == QLatin1String(name); });
}

const LabelledKind* labelledKind(const QString& type)
{
    for (const LabelledKind& kind : labelledKinds) {
        if (isOneOf(type, {kind.name, kind.code}))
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
    if (isOneOf(type, {"text", "0", "tip_text"}))
        return content;
    if (const LabelledKind* kind = labelledKind(type))
        return labelledPreview(*kind, content);
    if (isOneOf(type, {"red_packet", "25"}))
        return redPacketPreview(Json::parse(content));
    if (isOneOf(type, {"transfer", "27"}))
        return transferPreview(Json::parse(content));
    if (type == "act_rt_voice")
        return "[语音通话]";
    if (type == "act_rt_video")
        return "[视频通话]";
    if (isOneOf(type, {"recall", "10"}))
        return content.contains("撤回") ? content : "撤回了一条消息";
    if (isOneOf(type, {"system", "50", "53", "54", "55"}))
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
    return labelledKind(type) || isOneOf(type, {"text", "0", "red_packet", "25", "transfer", "27"});
}

} // namespace ondrel::store
