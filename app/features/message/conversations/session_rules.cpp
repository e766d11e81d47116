/*
 * Decides which stored conversations are shown and how each one presents itself. `visibleSessions`
 * makes one pass in the given order, so of several conversations with one peer the first counts.
 * `SessionLook` draws on the session, the friend row if there is one, and the group summary if it
 * is given, each mark with its own order of preference. Nothing is kept between calls.
 */
#include "features/message/conversations/session_rules.h"

#include "core/common/json.h"
#include "core/common/session_id_util.h"
#include "core/database/session_store.h"
#include "core/people/profile.h"
#include "services/account/vip_status.h"
#include "services/people/people_rows.h"

#include <QSet>

namespace ondrel {

namespace {

QString orEmpty(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

// For own id "7" this finds target "7", session "7" and session "p2p_7_7". Without an own id
// nothing matches, so an empty target is not taken for oneself.
bool isWithOneself(const SessionEntity& session, const QString& ownId, const QString& ownChat)
{
    // A group may well have the number of its member.
    return !ownId.isEmpty() && session.type != SessionType::group &&
           (session.targetId == ownId || session.sessionId == ownId || session.sessionId == ownChat);
}

// For own id "7", the sessions "p2p_7_9", "p2p_9_7", "p2p_9" and "9" all give "9", so they count
// as one peer. An id with more parts falls back on the target, which may be empty.
QString peerKeyOf(const SessionEntity& session, const QString& ownId)
{
    if (!session.sessionId.startsWith(u"p2p_"))
        return session.sessionId;
    const QStringList parts = session.sessionId.split('_');
    if (parts.size() == 3)
        return parts[1] == ownId ? parts[2] : parts[1];
    return parts.size() == 2 ? parts[1] : session.targetId.value_or(QString());
}

bool matches(const SessionEntity& session, const QString& keyword)
{
    return session.name.contains(keyword, Qt::CaseInsensitive) ||
           (session.title && session.title->contains(keyword, Qt::CaseInsensitive));
}

// A name, a title or a last message is each enough to keep a stranger in the list.
bool isBlankStranger(const SessionWithDetail& item)
{
    const SessionEntity& session = item.session;
    const bool isService = session.sessionId == u"2" || session.sessionId == u"3" ||
                           session.sessionId == SessionIdUtil::systemNotification;
    return !isService && !item.friendRow &&
           firstFilled({session.name, orEmpty(session.title), orEmpty(session.lastMessage)}).isEmpty();
}

QString nameOf(const SessionWithDetail& item, const GroupSummaryEntity* summary)
{
    const auto& [session, peer] = item;
    if (peer)
        return profileOf(*peer).shownName();
    // The id's prefix counts too, so the placeholder suits a group whose type does not say so.
    const bool isGroup = session.type == SessionType::group || session.sessionId.startsWith(u"group_");
    const QString title = firstFilled({session.name, orEmpty(session.title), isGroup ? "群聊" : "新会话"});
    return summary ? groupOf(*summary).shownName(title) : title;
}

QString avatarOf(const SessionWithDetail& item, const GroupSummaryEntity* summary)
{
    const auto& [session, peer] = item;
    const QString groupImage = summary ? firstFilled({summary->headImageThumb, summary->headImage}) : QString();
    const QString url =
        firstFilled({peer ? peer->headImage : QString(), orEmpty(session.headImage), session.avatar, groupImage});
    // The test follows the choice: a filled value that is not a web address gives an empty result,
    // and later candidates are not tried.
    return url.startsWith(u"http") ? url : QString();
}

} // namespace

QList<SessionWithDetail> visibleSessions(const QList<SessionWithDetail>& sessions, const QString& ownId,
                                         const QString& keyword)
{
    const QString ownChat = "p2p_" + ownId + '_' + ownId;
    QSet<QString> seenPeers;
    QList<SessionWithDetail> kept;
    for (const SessionWithDetail& item : sessions) {
        if (isWithOneself(item.session, ownId, ownChat))
            continue;
        if (item.session.type == SessionType::oneToOne) {
            const QString peer = peerKeyOf(item.session, ownId);
            // An empty key never counts as seen, so conversations whose peer is unknown do not
            // push each other out.
            const bool seen = !peer.isEmpty() && seenPeers.contains(peer);
            seenPeers.insert(peer);
            if (seen || isBlankStranger(item))
                continue;
        }
        if (keyword.isEmpty() || matches(item.session, keyword))
            kept.append(item);
    }
    return kept;
}

// At 10:00 on 8 March, 09:05 of that day gives "09:05", of the 7th "昨天 09:05", and of the 6th
// "3/6". Zero or less gives an empty text.
QString formatSessionTime(qint64 epochMs, const QDateTime& now)
{
    if (epochMs <= 0)
        return {};
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(epochMs);
    if (time.date() == now.date())
        return time.toString(u"HH:mm");
    if (time.date() == now.addSecs(-86400).date())
        return "昨天 " + time.toString(u"HH:mm");
    return time.toString(u"M/d");
}

QString formatLastContent(const QString& text)
{
    const QString trimmed = text.trimmed();
    // A plain mark such as "[图片]" begins with a bracket but not with "[{", so it is not parsed and
    // is returned trimmed.
    if (trimmed.startsWith('{') || trimmed.startsWith(u"[{"))
        return Json::parse(trimmed).first("content", "text", "msg").text("[消息]");
    return trimmed.startsWith('[') ? trimmed : text;
}

QString groupIdOfSession(const SessionEntity& session)
{
    // `value_or` gives a copy, so `remove` leaves the session as it was.
    return session.targetId.value_or(session.sessionId).remove("group_");
}

SessionLook::SessionLook(const SessionWithDetail& item, const GroupSummaryEntity* summary)
    : name(nameOf(item, summary)), avatarUrl(avatarOf(item, summary))
{
    const auto& [session, peer] = item;
    isSystem = session.sessionId == SessionIdUtil::systemNotification || session.type == SessionType::system;
    isGroup = session.type == SessionType::group;
    if (session.type == SessionType::oneToOne)
        avatarFrame = session.avatarAccessory.value_or(QString());
    // A group has no peer id, so its number cannot pass for that of an official account.
    const QString peerId = isGroup ? QString() : session.targetId.value_or(QString(session.sessionId).remove("p2p_"));
    isOfficial = isSystem || isOfficialAccount(peerId, name);

    const bool byFriend = !isGroup && peer;
    const int bfType = byFriend ? peer->isBfType : session.isBfType;
    // The header prefers the summary's value, while the name's mark below goes by the friend row
    // or the session alone.
    isLiangInHeader = (summary ? summary->isBfType : bfType) == 1;
    // A summary decides the level even when it holds 0; the session's level counts only above 0,
    // and the friend's comes last.
    isLiangInName = checkIsLiang(QJsonValue(bfType));
    if (summary)
        level = summary->groupLevel;
    else if (session.memberLevel > 0)
        level = session.memberLevel;
    else if (byFriend)
        level = peer->vipStatus;

    isOnline = !isSystem && (session.online || (peer && peer->online));
    isBusy = !isSystem && (session.isBusy || (peer && peer->isBusy));
}

} // namespace ondrel
