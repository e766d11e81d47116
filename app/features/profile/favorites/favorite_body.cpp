/*
 * Turns a message's type and raw content into the few fields a card draws. Media types and merged
 * records are chosen by type; everything else goes to objectBodyOf, which looks mainly at the keys
 * of a JSON object, and content it cannot place is shown as plain text. Addresses are first read
 * as written and then passed through remoteAddress, except where the written form itself decides
 * something, as for a video.
 */
#include "features/profile/favorites/favorite_body.h"

#include "core/common/json.h"
#include "core/common/message_type.h"
#include "core/people/profile.h"
#include "services/message/merged_record.h"
#include "services/message/message_content.h"

namespace ondrel {

namespace {

using Kind = FavoriteBody::Kind;

/// The address as the content writes it, before a path is made one on the server.
QString givenAddressOf(const QString& content, std::initializer_list<const char*> keys, bool orContent)
{
    // Content that is not an object is taken as the address itself. For an object, orContent picks
    // what is left when no key matches: {"id":1} gives its own JSON text with it and an empty
    // string without.
    const Json decoded = Json::parse(content);
    QString address = decoded.isObject() && !orContent ? QString() : content;
    if (decoded.isObject())
        for (const char* key : keys)
            if (decoded[key].isPresent()) {
                // The first present key ends the search, whatever text it gives, so the order of
                // `keys` is the order of preference.
                address = decoded[key].text();
                break;
            }
    return address.trimmed();
}

FavoriteBody recordOf(const QString& content)
{
    const Json decoded = Json::parse(content);
    // Whether there is a preview is read from the raw object: an empty "preview" or "list" array
    // counts too, and then the record's items are not used in its place.
    const MergedRecord record = MergedRecord::from(decoded);
    // The card shows the short preview first, the reader the whole record.
    const bool hasPreview = decoded["preview"].isArray() || decoded["list"].isArray();
    const QJsonArray entries = hasPreview ? record.preview : record.items;
    FavoriteBody body{.kind = Kind::Record, .title = record.title};
    body.detail = record.count.isEmpty() ? QString() : "共 " + record.count + " 条";
    for (const Json& entry : Json(entries).items().mid(0, 3))
        body.lines.append(formatForwardPreviewText(entry));
    // Keeps at least one line in a record's card, which its height calculation relies on: it takes
    // one line gap off the total.
    if (body.lines.isEmpty())
        body.lines = {"[聊天记录详情]"};
    return body;
}

QString avatarOf(const Json& object, const char* first, const char* second)
{
    return remoteAddress(object.first(first, second).text().trimmed());
}

// Covers the four cases of known and unknown names, so a missing one leaves no hole in the
// sentence: with only the invitee B it reads "邀请 B 加入群聊".
QString invitationLine(const QString& inviter, const QString& invitee)
{
    if (!inviter.isEmpty() && !invitee.isEmpty())
        return inviter + " 邀请 " + invitee + " 加入群聊";
    if (!inviter.isEmpty())
        return inviter + " 邀请加入群聊";
    return invitee.isEmpty() ? "邀请加入群聊" : "邀请 " + invitee + " 加入群聊";
}

/// The cards and texts that are told by their keys, whatever their type says; none for plain text.
std::optional<FavoriteBody> objectBodyOf(int type, const QString& content)
{
    // A cheap look at the braces spares ordinary text the parsing. It is not proof: "{hi}" passes
    // it and is then dropped by the isObject test.
    const QString trimmed = content.trimmed();
    if (!trimmed.startsWith('{') || !trimmed.endsWith('}'))
        return std::nullopt;
    const Json object = Json::parse(content);
    if (!object.isObject())
        return std::nullopt;
    const auto has = [&](const char* key) { return object.contains(key); };
    // Has to come before the group card: an invitation that also carries "groupId" meets both
    // conditions. A group name alone is not enough; a party or "adminStatus" must be there too.
    if (has("groupName") &&
        (namesParty(object, Party::inviter) || namesParty(object, Party::invitee) || has("adminStatus")))
        return FavoriteBody{.kind = Kind::Invitation,
                            .picture = avatarOf(object, "groupHeadImage", "headImage"),
                            .title = "[群邀请] " + object["groupName"].text("群聊"),
                            .detail = invitationLine(partyOf(object, Party::inviter).nickname,
                                                     partyOf(object, Party::invitee).nickname)};
    if (type == int(MessageType::GroupCard) || (has("groupId") && has("groupName")))
        return FavoriteBody{.kind = Kind::GroupCard,
                            .picture = avatarOf(object, "headImage", "groupHeadImage"),
                            .title = "[群名片] " + object["groupName"].text("群聊"),
                            .detail = "点击查看群聊资料"};
    if (type == int(MessageType::UserCard) || namesPerson(object))
        return FavoriteBody{.kind = Kind::UserCard,
                            .picture = avatarOf(object, "headImage", "avatar"),
                            .title = "[推荐名片] " + firstFilled({Profile::fromJson(object).nickname, "用户"})};
    // Tried last, since a card may also carry one of these keys. When the text is empty the caller
    // shows the whole JSON as it stands.
    if (const QString text = object.first("content", "text", "msg").text(); !text.isEmpty())
        return FavoriteBody{.text = text};
    return std::nullopt;
}

} // namespace

FavoriteBody favoriteBodyOf(int type, const QString& content)
{
    // A number outside the enum reaches the default branch, so an unknown type still gives a card.
    switch (MessageType(type)) {
    case MessageType::Image:
        return {.kind = Kind::Image, .picture = addressOf(content, {"url", "originUrl", "thumbUrl"})};
    case MessageType::Voice: {
        // A duration of 12 becomes 12"; without one the title stays empty rather than showing a
        // lone mark.
        const QString duration = Json::parse(content)["duration"].text();
        return {.kind = Kind::Voice, .title = duration.isEmpty() ? QString() : duration + '"'};
    }
    case MessageType::Video: {
        // Only a web address has a frame; a path on the server has none.
        const QString video = givenAddressOf(content, {"videoUrl", "url"}, true);
        return {.kind = Kind::Video,
                .picture = video.startsWith(u"http") ? remoteAddress(videoSnapshotUrl(video)) : QString()};
    }
    case MessageType::Sticker:
        return {.kind = Kind::Sticker, .picture = addressOf(content, {"imageUrl", "url", "thumbUrl"})};
    case MessageType::MergedRecord: return recordOf(content);
    default: return objectBodyOf(type, content).value_or(FavoriteBody{.text = content});
    }
}

QString addressOf(const QString& content, std::initializer_list<const char*> keys, bool orContent)
{
    return remoteAddress(givenAddressOf(content, keys, orContent));
}

} // namespace ondrel
