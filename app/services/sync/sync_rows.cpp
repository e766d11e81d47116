/*
 * Turns the service's JSON objects into the rows that the store keeps. The list helpers reject a
 * value of the wrong shape before its elements are read, and strictInteger does the same for
 * numbers. The row builders touch no database: they return a value, and the caller decides when it
 * is stored. saveGroups does write, group by group, so it belongs inside a job whose rollback also
 * undoes the groups saved before a malformed one.
 */
#include "services/sync/sync_rows.h"

#include "core/common/clock.h"
#include "core/common/error.h"
#include "core/common/message_type.h"
#include "core/common/session_id_util.h"
#include "core/database/group_store.h"
#include "core/database/session_store.h"
#include "core/people/profile.h"

namespace ondrel::sync {

namespace {

[[noreturn]] void malformed()
{
    throw Error("同步数据格式有误");
}

// The flags choose how forgiving the reading is. With TrueOnly a memberVersion that is present but
// no number throws, while Lenient takes whatever integer() makes of it.
GroupSummaryEntity groupRow(const Json& object, const QString& owner, GroupFlags flags)
{
    const bool lenient = flags == GroupFlags::Lenient;
    // A value whose text is "1" switches a flag on in the lenient mode alone; in the other mode it
    // counts as off and raises no error.
    const auto flag = [&](const char* key) { return object[key].isTrue() || (lenient && object[key].text() == u"1"); };
    // In the lenient mode a dissolved group is stored as one that was quit; TrueOnly does not look
    // at "dissolve". Designated initialisers have to follow the order in which the entity declares
    // its fields.
    GroupSummaryEntity group{
        .userId = owner,
        .groupId = object.first("id", "groupId").text(),
        .ownerId = object["ownerId"].text(),
        .name = object["name"].text(),
        .showGroupName = object["showGroupName"].text(),
        .headImage = object["headImage"].text(),
        .headImageThumb = object.firstFilled("headImageThumb", "headImage").text(),
        .remarkGroupName = object["remarkGroupName"].optText(),
        .remarkNickName = object["remarkNickName"].optText(),
        .isTop = flag("isTop"),
        .isDnd = flag("isDnd"),
        .isMuted = flag("isMuted"),
        .quit = lenient ? object["quit"].flag() || object["dissolve"].flag() : object["quit"].isTrue(),
        .memberVersion = lenient ? object["memberVersion"].integer() : strictInteger(object["memberVersion"]),
        .beautifulMark = object["beautifulMark"].optText(),
        .isBfType = int(object["isBfType"].integer()),
        .groupLevel = int(object["groupLevel"].integer())};
    store::readGroupPermissions(group, object);
    return group;
}

} // namespace

QList<Json> listIn(const Json& list)
{
    // A missing list passes as one without elements, but a present value of another kind throws,
    // so a wrong answer is not mistaken for "nothing there".
    if (list.isPresent() && !list.isArray())
        malformed();
    return list.items();
}

QList<Json> objectsIn(const Json& list)
{
    const QList<Json> items = listIn(list);
    // One element that is no object rejects the whole list; none is skipped silently.
    if (!std::ranges::all_of(items, &Json::isObject))
        malformed();
    return items;
}

QStringList idsIn(const Json& list)
{
    QStringList ids;
    for (const Json& id : listIn(list))
        ids.append(id.text());
    // An empty QString equals a null one, so this drops both. Order and duplicates stay as they
    // came.
    ids.removeAll(QString());
    return ids;
}

qint64 strictInteger(const Json& value, qint64 fallback)
{
    // The text "5" throws here, although it looks like a number. Just an absent value yields the
    // fallback.
    if (value.isPresent() && !value.isNumber())
        malformed();
    return value.integer(fallback);
}

void saveGroups(Db& db, const QString& owner, const QList<Json>& objects, GroupFlags flags)
{
    for (const Json& object : objects) {
        const GroupSummaryEntity group = groupRow(object, owner, flags);
        // An object without an id has no row to belong to, so it is passed over and the rest are
        // still saved.
        if (group.groupId.isEmpty())
            continue;
        store::saveGroupSummary(db, group);
        // The conversation's title prefers showGroupName and falls back to name, while its picture
        // comes from the row, where the thumb has already fallen back to headImage.
        store::updateGroupSessionInfo(db, owner, group.groupId, object.firstFilled("showGroupName", "name").text(),
                                      group.headImageThumb);
    }
}

BlacklistEntity blacklistRow(const Json& object, const QString& owner)
{
    return {.userId = owner,
            .targetUserId = object["targetUserId"].text(),
            .nickname = Profile::fromJson(object).nickname,
            .headImageThumb = object["headImageThumb"].text(),
            .companyName = object["companyName"].optText(),
            .vipStatus = int(object["vipStatus"].integer()),
            .beautifulMark = object["beautifulMark"].optText(),
            .isBfType = int(object["isBfType"].integer()),
            .createTime = object.first("blackTime", "createTime", "create_time", "createdAt").time()};
}

// An absent sessionType stays none, which keeps it apart from a real type 0, whereas an absent
// eventType becomes 0. An absent payload is stored as "{}", so that whoever parses it later finds
// an object.
UserEventEntity eventRow(const Json& object, const QString& owner)
{
    const Json sessionType = object["sessionType"];
    return {.userId = owner,
            .eventId = object["eventId"].text(),
            .eventType = int(strictInteger(object["eventType"])),
            .sessionId = object["sessionId"].optText(),
            .sessionType = sessionType.isPresent() ? std::optional(int(strictInteger(sessionType))) : std::nullopt,
            .bizId = object["bizId"].optText(),
            .payloadJson = object.first("payload", "payloadJson").text("{}"),
            .createTime = object["createTime"].time()};
}

std::optional<MessageEntity> invitationCard(const Json& invitation, const QString& owner)
{
    const Json id = invitation.first("id", "requestId"), group = invitation["group"];
    const QString inviter =
        invitation["inviterId"].orElse(invitation["inviter"]["id"]).orElse(invitation["sendId"]).text();
    const QString invitee =
        invitation["inviteeId"].orElse(invitation["invitee"]["id"]).orElse(invitation["recvId"]).text();
    // The peer is the party whose chat gets the card. For owner 7, an invitation from 7 to 9 gives
    // 9, and one from 9 to 7 gives 9 as well. One from 8 to 9 gives the inviter, 8; without an
    // inviter it is the invitee.
    const QString peer = (inviter == owner && !invitee.isEmpty()) || inviter.isEmpty() ? invitee : inviter;
    if (id.text().isEmpty() || peer.isEmpty())
        return std::nullopt;

    // A name written on the invitation itself wins over the one in the party's profile object.
    const auto nameOf = [&](const char* key, const char* party) {
        return firstFilled({invitation[key].text(), Profile::fromJson(invitation[party]).shownName()});
    };
    const Json pending(QJsonValue(1));
    const QJsonObject card{
        {"id", id.value()},
        {"groupId", invitation["groupId"].value()},
        {"groupName", invitation["groupName"].orElse(group["name"]).text("群聊邀请")},
        {"groupHeadImage",
         invitation["groupHeadImage"].orElse(group["headImage"]).orElse(invitation["headImage"]).text()},
        {"inviterId", inviter},
        {"inviterNickName", nameOf("inviterNickName", "inviter")},
        {"inviteeId", invitee},
        {"inviteeNickName", nameOf("inviteeNickName", "invitee")},
        {"status", invitation["status"].orElse(pending).value()},
        {"inviteeStatus", invitation.first("inviteeStatus", "status").orElse(pending).value()},
        {"adminStatus", invitation["adminStatus"].orElse(pending).value()},
        {"needAdminApprove", invitation["needAdminApprove"].isTrue()}};

    const qint64 given = invitation.first("createTime", "timestamp", "sendTime").time();
    // A time that is missing or below 1 is replaced by the present, so the same invitation then
    // gets a new time whenever its card is built.
    const qint64 time = given >= 1 ? given : nowMs();
    // The message id is derived from the invitation's, so invitation 42 gives "invite_42" on every
    // fetch. The session id is resolved from both ids when they are positive integers; otherwise
    // the peer's id serves as it is. A party that the invitation does not name is taken to be the
    // owner.
    return MessageEntity{.userId = owner,
                         .messageId = "invite_" + id.text(),
                         .sessionId =
                             parseInteger(owner) > 0 && parseInteger(peer) > 0 ? resolveSessionId(peer, owner) : peer,
                         .sendId = inviter.isEmpty() ? owner : inviter,
                         .recvId = invitee.isEmpty() ? owner : invitee,
                         .type = QString::number(int(MessageType::GroupInviteCard)),
                         .content = Json(card).encode(),
                         .timestamp = time,
                         .isRead = true,
                         .isSelf = inviter == owner,
                         .status = MessageStatus::sent,
                         .messageType = int(MessageType::GroupInviteCard),
                         .sendTime = time};
}

} // namespace ondrel::sync
