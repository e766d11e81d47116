/*
 * Reads one conversation's messages for a history tab and works out what a row, a grid cell or a
 * viewer shows of them. Thumbnails and viewers take the same path: addressIn picks an address out
 * of the message's JSON content, and loadable then decides whether it may be shown. HistorySenders
 * adds names and avatars beside this. It publishes `changed` when the members, the group or a
 * watched person change, so that its users can ask again.
 */
#include "features/contacts/chat_history_search.h"

#include "core/common/message_type.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "services/account/account_providers.h"
#include "services/message/chat_members.h"
#include "services/message/message_content.h"
#include "services/message/message_rules.h"
#include "services/people/group_directory.h"
#include "services/people/people_directory.h"

#include <QDateTime>
#include <QLocale>

namespace ondrel {

namespace {

constexpr int imageType = int(MessageType::Image);
constexpr int fileType = int(MessageType::File);
constexpr int videoType = int(MessageType::Video);

constexpr qint64 dayMs = 86'400'000;

/// The content's value under the first of `keys` that is present, and that key; the whole content when it is no object
/// or the value is no text, and nothing when it is an object without any of them.
std::pair<QString, QString> addressIn(const MessageEntity& message, std::initializer_list<const char*> keys)
{
    // The order of the keys is the order of preference: the first one present ends the search,
    // even if its text is empty.
    const Json content = Json::parse(message.content);
    if (!content.isObject())
        return {message.content.trimmed(), {}};
    for (const char* key : keys)
        if (const Json value = content[key]; value.isPresent())
            return {value.isText() ? value.text().trimmed() : message.content.trimmed(), key};
    return {};
}

/// A web or "data:" address as it is, and a path only when it is the account's own file here; else nothing.
QString loadable(const MessageEntity& message, const QString& address)
{
    if (address.startsWith(u"http") || address.startsWith(u"data:"))
        return address;
    // A path in the content was chosen by the sender, so it has to pass ownLocalFile; when that
    // gives no file, the result is an empty string.
    return ownLocalFile(MessageRules::plainChatMessage(message), address).value_or(QString());
}

QString formatLocal(qint64 time, const char* format)
{
    return QDateTime::fromMSecsSinceEpoch(time).toString(format);
}

} // namespace

namespace ChatHistorySearch {

Task<QList<MessageEntity>> run(QString owner, QString sessionId, HistoryTab tab, QString keyword)
{
    switch (tab) {
    case HistoryTab::All:
        if (keyword.trimmed().isEmpty())
            co_return {};
        co_return co_await db().read(store::searchSessionMessages, owner, sessionId, keyword);
    case HistoryTab::Media:
        // The type is passed as a name, as digits and as a number, the same three forms that
        // isVideo accepts.
        co_return co_await db().read(
            store::searchSessionMessagesByType, owner, sessionId,
            QStringList{"image", QString::number(imageType), "video", QString::number(videoType)},
            QList<qint64>{imageType, videoType});
    case HistoryTab::Files:
        co_return co_await db().read(store::searchSessionMessagesByType, owner, sessionId,
                                     QStringList{nameOf(MessageType::File), QString::number(fileType)},
                                     QList<qint64>{fileType});
    }
    co_return {};
}

QString summaryOf(const MessageEntity& message)
{
    switch (message.messageType) {
    case imageType: return "[图片]";
    case videoType: return "[视频]";
    case fileType: {
        // A name that is missing or is no text gives "[文件] 文件".
        const Json name = Json::parse(message.content)["name"];
        return "[文件] " + (name.isText() ? name.text() : "文件");
    }
    default: return message.content;
    }
}

bool isVideo(const MessageEntity& message)
{
    return message.messageType == videoType || message.type == nameOf(MessageType::Video) ||
           message.type == QString::number(videoType);
}

QString rowTime(qint64 time, qint64 now)
{
    if (time == 0)
        return {};
    // A message of 23:00 seen at 01:00 is two hours old, which gives 0 days and the plain "23:00".
    // The division drops the fraction, so 47 hours still count as 1 day.
    const qint64 days = (now - time) / dayMs;
    if (days == 0)
        return formatLocal(time, "HH:mm");
    if (days == 1)
        return "昨天 " + formatLocal(time, "HH:mm");
    // Seven days back the weekday is the same as today's and would mislead, so the full date takes
    // over. Values from 2 to 6 go on to the weekday.
    if (days >= 7)
        return formatLocal(time, "yyyy-MM-dd HH:mm");
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(time);
    return QLocale(QLocale::Chinese, QLocale::China).dayName(local.date().dayOfWeek()) + ' ' + local.toString("HH:mm");
}

QString cellTime(const MessageEntity& message)
{
    // A send time of 0 or less counts as missing, and the timestamp takes its place.
    const qint64 time = message.sendTime >= 1 ? message.sendTime : message.timestamp;
    if (time == 0)
        return {};
    // 1700000000 has ten digits and becomes 1700000000000 milliseconds, while a value of thirteen
    // digits is used as it is.
    const bool inSeconds = QString::number(time).size() == 10;
    return formatLocal(inSeconds ? time * 1000 : time, "yyyy-MM-dd HH:mm");
}

Thumbnail thumbnailOf(const MessageEntity& message)
{
    // The still pictures stand before "videoUrl", so a snapshot of the video is requested only
    // when the content has none of those keys.
    const auto [address, key] =
        addressIn(message, {"poster", "thumbUrl", "coverUrl", "originUrl", "videoUrl", "url", "imageUrl"});
    if (address.isEmpty())
        return {};
    if (key == u"videoUrl" && address.startsWith(u"http"))
        return {Thumbnail::Kind::Picture, videoSnapshotUrl(address)};
    // Broken means that there is an address which may not be loaded here, whereas None, returned
    // above, means that there is no address.
    const QString source = loadable(message, address);
    return {source.isEmpty() ? Thumbnail::Kind::Broken : Thumbnail::Kind::Picture, source};
}

std::optional<Path> viewerOf(const MessageEntity& message)
{
    const bool video = isVideo(message);
    // A video leaves out the poster and thumbnail keys, so that the player is not handed a still
    // picture. A picture prefers its original and takes the thumbnail last.
    const QString address = video ? addressIn(message, {"videoUrl", "originUrl", "url"}).first
                                  : addressIn(message, {"originUrl", "imageUrl", "url", "thumbUrl"}).first;
    const QString source = loadable(message, address);
    if (source.isEmpty())
        return std::nullopt;
    // Saving is offered whatever the group forbids, as the chat's own viewer would not.
    return Path(video ? "/video_player" : "/photo_viewer").with("url", source).with("canSave", "true");
}

} // namespace ChatHistorySearch

HistorySenders::HistorySenders(const QString& sessionId, QObject* parent)
    : QObject(parent), m_owner(currentUserId()), m_members(new ChatMembers(sessionId, this))
{
    // For a one-to-one conversation m_groupId stays empty, which is what isGroup tests, and there
    // are no members to load.
    if (!SessionIdUtil::isGroup(sessionId))
        return;
    m_groupId = SessionIdUtil::groupIdOf(sessionId);
    m_members->changed.listen(this, [this] { changed.publish(); });
    groups().watch(this, m_groupId, [this](const Group& group) {
        m_group = group;
        changed.publish();
    });
    // This is not awaited. Until the members are there, nameOf and avatarOf fall back on personOf.
    loadMembers();
}

Task<> HistorySenders::loadMembers()
{
    // The store's members first, read in chunks off this thread; then the server's list, which is stored.
    co_await members().loadAll(m_groupId);
    co_await m_members->syncGroupMembers();
}

Profile HistorySenders::personOf(const QString& userId)
{
    // Names and avatars ask for the same user again and again; m_watched keeps that to one watch
    // for each user. An empty id is not watched.
    if (!userId.isEmpty() && !m_watched.contains(userId)) {
        m_watched.insert(userId);
        people().watch(this, userId, [this](const Profile&) { changed.publish(); });
    }
    return people().peek(userId);
}

QString HistorySenders::nameOf(const MessageEntity& message)
{
    if (isGroup()) {
        // The remark goes before the name shown in the group. A sender who is not among the
        // members, for instance after leaving, is looked up as a person instead.
        if (const GroupMemberEntity* member = m_members->find(message.sendId))
            return firstFilled({member->remarkNickName.value_or(QString()), member->showNickName, "成员"});
        return personOf(message.sendId).shownName("成员");
    }
    // The id is compared as well, so a message from the account counts as its own even where
    // isSelf is not set.
    if (message.isSelf || message.sendId == m_owner) {
        const auto& me = currentUserProvider().get();
        return me ? firstFilled({me->nickname, "我"}) : "我";
    }
    return personOf(message.sendId).shownName("好友");
}

QString HistorySenders::avatarOf(const MessageEntity& message)
{
    if (isGroup()) {
        // Unlike in nameOf, being a member is not enough: one without a head image falls through
        // to the directory's avatar.
        if (const GroupMemberEntity* member = m_members->find(message.sendId); member && !member->headImage.isEmpty())
            return member->headImage;
        return personOf(message.sendId).avatar;
    }
    if (message.isSelf || message.sendId == m_owner) {
        const auto& me = currentUserProvider().get();
        return me ? firstFilled({me->avatarThumb.value_or(QString()), me->avatar}) : QString();
    }
    return personOf(message.sendId).avatar;
}

} // namespace ondrel
