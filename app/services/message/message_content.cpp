/*
 * Works out what a message's content shows: its picture or file address, its tip text, its card
 * name. Addresses go through two gates: ownLocalFile admits a path on this machine, and
 * remoteAddress turns the rest into something to fetch or into nothing. The local gate depends on
 * wasSentFromHere, which reads extraJson, so a ChatMessage built without that field has its local
 * files treated as server paths.
 */
#include "services/message/message_content.h"

#include "core/common/message_type.h"
#include "services/images/image_url.h"

#include <QFileInfo>

namespace ondrel {

namespace {

QString recallText(const ChatMessage& message, const QString& content)
{
    const QString& name = message.senderName;
    // The two placeholder names count as no name, so they are not put in front of the recall text.
    const bool isNamed = !message.isSelf && !name.isEmpty() && name != u"群成员" && name != u"对方";
    // The generic sentence is replaced when the sender is known; other texts that mention a recall
    // are kept as they came.
    if (isNamed && content == u"对方撤回了一条消息")
        return name + "撤回了一条消息";
    if (content.contains(u"撤回"))
        return content;
    return message.isSelf ? "你撤回了一条消息" : "对方撤回了一条消息";
}

bool isDigits(const QString& text)
{
    return !text.isEmpty() && std::ranges::all_of(text, [](QChar c) { return c >= '0' && c <= '9'; });
}

} // namespace

QString remoteAddress(const QString& address)
{
    if (address.isEmpty() || isWebUrl(address) || address.startsWith(u"data:"))
        return address;
    // A "file:" address becomes empty, while "/a/b.png" is taken as a path on the server.
    return address.startsWith(u"file:") ? QString() : serverUrl(address);
}

bool wasSentFromHere(const ChatMessage& message)
{
    // Only a local echo is given this key, and its row keeps it.
    return message.isSelf && Json::parse(message.extraJson)["virtualSeqNo"].isPresent();
}

std::optional<QString> ownLocalFile(const ChatMessage& message, const QString& address)
{
    QString path = address.trimmed();
    if (path.startsWith(u"file://"))
        path.remove(0, 7);
    if (path.startsWith('/') && wasSentFromHere(message) && QFileInfo(path).isFile())
        return path;
    return std::nullopt;
}

QString mediaAddress(const ChatMessage& message, const QString& address)
{
    return ownLocalFile(message, address).value_or(remoteAddress(address.trimmed()));
}

QString contentAddress(const ChatMessage& message, const Json& value)
{
    // An absent value falls back to the whole content. A content such as "hello" then gives an
    // empty result, because only a web address or a leading '/' lets a bare content pass as an
    // address.
    const QString address = value.text(message.content).trimmed();
    return value.isPresent() || isWebUrl(address) || address.startsWith('/') ? remoteAddress(address) : QString();
}

QString decorationAddress(const QString& address)
{
    // A path with ".." could climb out of the assets folder, so it is handed to remoteAddress.
    return address.startsWith(u"assets/") && !address.contains(u"..") ? address : remoteAddress(address);
}

QString messageImage(const ChatMessage& message)
{
    const Json content = Json::parse(message.content);
    // The sent file comes first, so the picture shows from disk; once the file is gone, the
    // address keys are tried and last the content itself.
    if (const auto local = ownLocalFile(message, content["localPath"].text()))
        return *local;
    if (const auto address = content.first("originUrl", "url", "thumbUrl").optText())
        return mediaAddress(message, *address);
    const QString bare = message.content.trimmed();
    const bool isAddress = isWebUrl(bare) || bare.startsWith(u"data:") || bare.startsWith('/');
    return isAddress ? mediaAddress(message, bare) : QString();
}

QString videoSnapshotUrl(const QString& videoUrl)
{
    // An address that already has a query, as in "v.mp4?a=1", is extended with '&', others with
    // '?'.
    return videoUrl + (videoUrl.contains('?') ? '&' : '?') + "x-oss-process=video/snapshot,t_10,f_jpg";
}

bool isSystemTip(const QString& type)
{
    static constexpr const char* names[] = {"tip_text",    "tip_time",         "system",     "system_message", "recall",
                                            "user_banned", "vip_renew_remind", "user_unreg", "group_create"};
    // A number is told by its kind: a recall, a tip, a system notice or an event, but no invitation card.
    const bool isNumber = parseInteger(type).has_value();
    const QString name = isNumber ? normalizeMessageType(type) : type.toLower();
    // An unknown number counts as a tip, but an unknown word does not.
    return (isNumber && name == u"unknown") ||
           std::ranges::any_of(names, [&](const char* tip) { return name == QLatin1String(tip); });
}

std::optional<QString> systemTipContent(const ChatMessage& message)
{
    const QString content = message.content.trimmed();
    // Besides the recall type, a content that is just digits or the message's own id is taken for
    // a recall, so that a bare id is not shown as text.
    if (isType(message.type, MessageType::Recall) || content.contains(u"撤回") || isDigits(content) ||
        (!content.isEmpty() && content == message.id))
        return recallText(message, content);
    // A JSON object is read as a created group and shows nothing without a name. One that mentions
    // "置顶" skips this branch and is shown as it is.
    if (const Json group = Json::parse(content); group.isObject() && !content.contains(u"置顶")) {
        const QString name = group.first("name", "groupName").text();
        return name.isEmpty() ? std::nullopt : std::optional<QString>("群聊 \"" + name + "\" 已创建");
    }
    return content.isEmpty() ? std::nullopt : std::optional(content);
}

QString cardName(const Json& content)
{
    return content.first("nickName", "groupName").text();
}

} // namespace ondrel
