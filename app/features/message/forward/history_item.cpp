/*
 * Turns one raw entry of a merged record into the flat HistoryItem that its reader draws. `from`
 * picks the string that holds the message, parses it, lets `kindOf` decide the kind, and then
 * fills just the fields that kind uses. Addresses pass through `webAddress`, so a path on
 * somebody's machine leaves the picture, sound and route empty. The index is not set here and
 * stays 0.
 */
#include "features/message/forward/history_item.h"

#include "core/common/message_type.h"
#include "core/people/profile.h"
#include "services/images/image_url.h"
#include "services/message/merged_record.h"
#include "services/message/message_content.h"

namespace ondrel {

namespace {

using Kind = HistoryItem::Kind;
using enum MessageType;

/// The summary of a picture is often only "[图片]".
QString contentOf(const MergedItem& item)
{
    // Relies on the numeric order of MessageType, from Image to Sticker. For those types a summary
    // that is not a JSON object gives way to the content; for other types any non-empty summary
    // wins.
    const bool hasBody = item.type >= int(Image) && item.type <= int(Sticker) && !item.content.isEmpty();
    return item.summary.isEmpty() || (hasBody && !Json::parse(item.summary).isObject()) ? item.content : item.summary;
}

// The fields present outrank the declared code, so {"url", "duration"} sent as Text becomes a
// Voice. The order matters: a voice also has a `url`, which the later picture test would catch. An
// unknown code without telling fields ends as Text.
Kind kindOf(qint64 code, const Json& content)
{
    auto type = MessageType(code);
    if (content.contains("videoUrl"))
        return Kind::Video;
    if (content.contains("url") && content.contains("duration"))
        return Kind::Voice;
    const bool isCard = type == UserCard || type == GroupCard;
    if (content.contains("url") || content.contains("thumbUrl") || content.contains("originUrl")) {
        if (content.contains("emoji") || (isCard && (content.contains("url") || content.contains("thumbUrl"))))
            return Kind::Sticker;
        type = type == Text ? Image : isCard ? UserCard : type;
    }
    switch (type) {
    case Image: return Kind::Image;
    case Voice: return Kind::Voice;
    case Video: return Kind::Video;
    default: break;
    }
    if (type == Sticker || content.contains("emoji") || (isCard && content.contains("path")))
        return Kind::Sticker;
    return type == File        ? Kind::File
           : type == UserCard  ? Kind::UserCard
           : type == GroupCard ? Kind::GroupCard
                               : Kind::Text;
}

QString webAddress(const QString& address)
{
    return isWebUrl(address) ? resolveMediaUrl(address) : QString();
}

std::optional<Path> routeWith(const Path& route, const char* key, const QString& value)
{
    // Without a value there is no route, so a click has nothing to open.
    return value.isEmpty() ? std::nullopt : std::optional(route.with(key, value));
}

} // namespace

HistoryItem HistoryItem::from(const Json& json)
{
    const MergedItem source = MergedItem::from(json);
    const QString raw = contentOf(source);
    const Json content = Json::parse(raw.trimmed());
    HistoryItem item{.sender = source.senderName.isEmpty() ? "用户" : source.senderName,
                     .kind = kindOf(source.type, content)};
    const auto media = [&](auto... keys) {
        // Content that has none of the keys falls back to the raw string, which lets a bare
        // address stand as the whole message. With {"url": "/data/a.png"} an image gets an empty
        // picture and no route, and `isMissing` becomes true.
        const QString address = content.first(keys...).text(raw);
        item.isMissing = !address.isEmpty() && !isWebUrl(address);
        return webAddress(address);
    };

    switch (item.kind) {
    case Kind::Text: item.text = content["content"].text(raw); break;
    case Kind::Image:
        item.picture = media("originUrl", "url", "thumbUrl", "localPath");
        item.pixels = {int(content.first("w", "width").integer()), int(content.first("h", "height").integer())};
        item.route = routeWith("/photo_viewer", "url", item.picture);
        break;
    case Kind::Video: {
        const QString video = media("videoUrl", "url");
        const QString poster = content.first("poster", "coverUrl", "thumbUrl").text();
        // A snapshot of the video stands in only when no poster is named. `isMissing` depends on
        // the video's address alone, as the poster does not go through `media`.
        item.picture = poster.isEmpty() && !video.isEmpty() ? videoSnapshotUrl(video) : webAddress(poster);
        item.route = routeWith("/video_player", "url", video);
        break;
    }
    case Kind::Voice:
        item.sound = media("url", "localPath");
        // A length that does not parse as an integer counts as 1, so 12 shows as 12" and an absent
        // one as 1".
        item.text = QString::number(parseInteger(content["duration"].text()).value_or(1)) + '"';
        break;
    case Kind::Sticker: item.picture = media("url", "thumbUrl", "path", "imageUrl"); break;
    case Kind::File:
        item.text = content.first("name", "fileName").text(content.isObject() ? "文件" : "未知文件");
        break;
    case Kind::UserCard:
    case Kind::GroupCard: {
        const bool isGroup = item.kind == Kind::GroupCard;
        item.text = firstFilled({cardName(content), isGroup ? "群名片" : "个人名片"});
        item.picture = webAddress(content["headImage"].text());
        item.route = isGroup ? routeWith("/group_info", "id", content.first("groupId", "id").text())
                             : routeWith("/user_profile?source=4", "id", content["userId"].text());
        break;
    }
    }
    return item;
}

} // namespace ondrel
