#include "features/group/group_top_message_rules.h"

#include "core/common/message_type.h"
#include "core/common/time_util.h"
#include "core/people/profile.h"

#include <QDateTime>

namespace ondrel {

namespace {

bool isUsableAddress(const QString& url)
{
    return url.startsWith("http://") || url.startsWith("https://") || url.startsWith("/");
}

} // namespace

PinnedSender pinnedSenderOf(const Json& message)
{
    const Profile sender = Profile::senderOf(message);
    const Json level = message.first("memberLevel", "vipStatus", "vipLevel");
    const Json premium = message["isBfType"];
    return {.userId = firstFilled({sender.userId, message["userId"].text()}),
            .name = sender.nickname,
            .avatar = sender.avatar,
            .frame = sender.avatarFrame.trimmed(),
            .vipLevel = int(level.integer()),
            .isLiang = premium.isTrue() || premium.integer() == 1};
}

void PinnedSender::complete(const std::optional<GroupMemberEntity>& member)
{
    if (member) {
        if (name.isEmpty())
            name = !member->remarkNickName.value_or(QString()).isEmpty() ? *member->remarkNickName
                   : !member->showNickName.isEmpty()                     ? member->showNickName
                                                                         : member->showGroupName;
        if (avatar.isEmpty())
            avatar = member->headImage;
        if (frame.isEmpty())
            frame = member->avatarAccessory.value_or(QString());
        if (vipLevel == 0 && member->vipStatus > 0)
            vipLevel = member->vipStatus;
        isLiang = isLiang || member->isBfType == 1;
    }
    if (name.isEmpty())
        name = "群成员";
}

PinnedContent pinnedContentOf(const Json& message)
{
    const QString text = message.first("content", "msgContent", "body", "text").text();
    const Json body = text.startsWith('{') && text.endsWith('}') ? Json::parse(text) : Json();
    const Json object = body.isObject() ? body : Json();
    const QString type = normalizeMessageType(message["type"].text(), message["messageType"].integer(0));
    using Kind = PinnedContent::Kind;
    if (type == u"image") {
        const QString url = object.firstFilled("originUrl", "url", "thumbUrl")
                                .orElse(message.firstFilled("url", "thumbUrl"))
                                .text(text);
        if (isUsableAddress(url))
            return {.kind = Kind::image, .url = url};
    } else if (type == u"video") {
        return {.kind = Kind::video,
                .url = object.firstFilled("videoUrl", "url").orElse(message["url"]).text(text),
                .poster = object.firstFilled("poster", "cover").text()};
    } else if (type == u"sticker") {
        if (const QString url = object.firstFilled("imageUrl", "url").text(text); !url.isEmpty())
            return {.kind = Kind::sticker, .url = url};
    } else if (type == u"file") {
        return {.kind = Kind::file,
                .name = object.firstFilled("name", "fileName").text("文件"),
                .size = object["size"].text()};
    }
    return {.text = text};
}

QString pinnedDateText(const Json& message)
{
    const Json time = message.first("sendTime", "timestamp", "createTime", "topTime", "time");
    const qint64 ms = time.isPresent() ? TimeUtil::parseTimestamp(time) : 0;
    return ms < 1 ? QString() : QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString("MM-dd");
}

} // namespace ondrel
