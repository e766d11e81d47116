#include "core/common/clock.h"
#include "devserver/checkout.h"
#include "devserver/media_server.h"
#include "devserver/meeting_book.h"

#include <QDateTime>

namespace ondrel::devserver {

namespace {

using Meeting = MeetingBook::Meeting;

/// The limit of a membership that runs, else 0.
int meetingLimitOf(const Account& account)
{
    const Json profile(account.profile);
    if (profile["meetingVipExpireTime"].time() <= nowMs())
        return 0;
    return int(profile["maxMeetingCount"].integer());
}

QString roleOf(const Meeting& meeting, const QString& identity)
{
    if (identity == MeetingBook::identityOf(meeting.host))
        return "host";
    return meeting.admins.contains(identity) ? "admin" : "member";
}

/// The participant's metadata: its role, its picture and the name it shows.
QString metadataOf(Server& server, const Meeting& meeting, const QString& identity)
{
    const Account* account = server.accounts().find(identity.toLongLong());
    const auto name = meeting.names.find(identity);
    return Json(QJsonObject{{"role", roleOf(meeting, identity)},
                            {"avatarUrl", account ? account->headImage() : QString()},
                            {"nickname", name != meeting.names.end() ? name->second : QString()}})
        .encode();
}

/// A token for the requesting user, who joins under the name that the meeting knows or else his nickname.
QJsonObject admit(Server& server, Meeting& meeting, UserId user)
{
    const QString identity = MeetingBook::identityOf(user);
    if (!meeting.names.contains(identity))
        meeting.names[identity] = server.accounts().at(user).nickName();
    const Account& host = server.accounts().at(meeting.host);
    MediaServer& media = server.state<MediaServer>();
    return {{"roomId", meeting.roomId},
            {"token", media.token({.identity = identity,
                                   .name = meeting.names[identity],
                                   .metadata = metadataOf(server, meeting, identity),
                                   .room = meeting.roomId})},
            {"url", media.url()},
            {"displayName", meeting.names[identity]},
            {"hostName", host.nickName()},
            {"hostAvatarUrl", host.headImage()}};
}

/// A refusal inside a successful envelope, as the service answers a join.
QJsonObject innerRefusal(const QString& message)
{
    return {{"code", 500}, {"message", message}};
}

Meeting& liveMeeting(MeetingBook& book, const Request& request)
{
    Meeting* meeting = book.live(request.required("roomId").text());
    if (!meeting)
        throw Refusal("会议不存在");
    return *meeting;
}

/// The participant concerned, whom only the host or an administrator may change, and who is not the host.
QString targetOf(const Meeting& meeting, const Request& request)
{
    if (roleOf(meeting, MeetingBook::identityOf(request.userId)) == "member")
        throw Refusal("仅主持人和管理员可操作");
    const QString target = request.required("participantIdentity").text();
    if (roleOf(meeting, target) == "host")
        throw Refusal("不能对主持人操作");
    return target;
}

void addMembershipRoutes(Server& server, MeetingBook& book)
{
    server.get("/meeting/vip/list", [&book](const Request&) {
        QJsonArray list;
        for (const MeetingBook::Package& package : std::as_const(book.packages))
            list.append(QJsonObject{{"id", package.id},
                                    {"title", package.title},
                                    {"maxCount", package.maxCount},
                                    {"price", double(package.cents) / 100},
                                    {"productText", package.productText}});
        return list;
    });

    // The package first, then the password and the balance, so that a refusal debits nothing. A membership bought on
    // top of one that runs lasts from its end.
    server.post("/memberOrder/purchaseVip", [&server, &book](const Request& request) {
        const MeetingBook::Package* package = book.package(request.param("meetingVip").integer(-1));
        if (!package)
            throw Refusal("会议会员套餐不存在");
        checkout(server, request, package->cents, BillKind::Membership);
        QJsonObject& profile = server.accounts().at(request.userId).profile;
        const qint64 runsUntil = std::max(Json(profile.value("meetingVipExpireTime")).time(), nowMs());
        profile["maxMeetingCount"] = package->maxCount;
        profile["meetingVipExpireTime"] =
            QDateTime::fromMSecsSinceEpoch(runsUntil).addMonths(package->months).toMSecsSinceEpoch();
        return QJsonObject{{"orderNo", "MV" + QString::number(server.nextId())},
                           {"meetingVip", package->id},
                           {"maxMeetingCount", package->maxCount},
                           {"meetingVipExpireTime", profile["meetingVipExpireTime"]}};
    });
}

} // namespace

void addMeetingRoutes(Server& server)
{
    MeetingBook& book = server.state<MeetingBook>();
    addMembershipRoutes(server, book);

    server.post("/meeting/livekit/create", [&server, &book](const Request& request) {
        const int limit = meetingLimitOf(server.accounts().at(request.userId));
        if (limit < 1)
            throw Refusal("请先开通会议会员");
        const qint64 wanted = request.required("maxParticipants").integer(0);
        if (wanted < 1 || wanted > limit)
            throw Refusal(QString("会议人数超出会员上限（%1人）").arg(limit));
        Meeting& meeting = book.open(request.userId, int(wanted));
        server.state<MediaServer>().createRoom(meeting.roomId, meeting.maxParticipants);
        return admit(server, meeting, request.userId);
    });

    server.post("/meeting/livekit/join", [&server, &book](const Request& request) {
        Meeting* meeting = book.live(request.param("roomId").text());
        if (!meeting)
            return innerRefusal("会议不存在");
        MediaServer& media = server.state<MediaServer>();
        // A meeting of the demonstration data, or of a server started again, gets its room at the first join.
        media.createRoom(meeting->roomId, meeting->maxParticipants);
        const QString identity = MeetingBook::identityOf(request.userId);
        const QList<Json> present = media.participants(meeting->roomId);
        // One who is in already comes again from another device, and takes his own place.
        const auto others =
            std::ranges::count_if(present, [&](const Json& each) { return each["identity"].text() != identity; });
        if (others >= meeting->maxParticipants)
            return innerRefusal("会议人数已满");
        return admit(server, *meeting, request.userId);
    });

    // The client leaves the room by itself and only tells the service, which has nothing to undo: a second device, an
    // ended meeting or an unknown number are no fault of the leaver.
    server.post("/meeting/livekit/leave", [](const Request&) {});

    server.post("/meeting/livekit/end", [&server, &book](const Request& request) {
        Meeting& meeting = liveMeeting(book, request);
        if (meeting.host != request.userId)
            throw Refusal("仅主持人可结束会议");
        meeting.ended = true;
        try {
            server.state<MediaServer>().endRoom(meeting.roomId);
        } catch (const Refusal&) {
            // Nobody ever joined it on this media server: there is nothing to end there.
        }
    });

    // The removal message goes first, and the one removed may have left by the time this comes: then it is done.
    server.post("/meeting/livekit/kick", [&server, &book](const Request& request) {
        Meeting& meeting = liveMeeting(book, request);
        const QString target = targetOf(meeting, request);
        try {
            server.state<MediaServer>().removeParticipant(meeting.roomId, target);
        } catch (const Refusal&) {
            // The media server knows no such participant in the room.
        }
    });

    server.post("/meeting/livekit/updateName", [&server, &book](const Request& request) {
        Meeting& meeting = liveMeeting(book, request);
        const QString target = targetOf(meeting, request);
        const QString name = request.required("name").text().trimmed();
        if (name.isEmpty())
            throw Refusal("昵称不能为空");
        Meeting renamed = meeting;
        renamed.names[target] = name;
        server.state<MediaServer>().updateParticipant(meeting.roomId, target, name,
                                                      metadataOf(server, renamed, target));
        meeting = renamed;
    });

    server.post("/meeting/livekit/setAdmin", [&server, &book](const Request& request) {
        Meeting& meeting = liveMeeting(book, request);
        const QString target = targetOf(meeting, request);
        Meeting changed = meeting;
        if (request.required("isAdmin").isTrue())
            changed.admins.insert(target);
        else
            changed.admins.remove(target);
        server.state<MediaServer>().updateParticipant(meeting.roomId, target, std::nullopt,
                                                      metadataOf(server, changed, target));
        meeting = changed;
    });
}

} // namespace ondrel::devserver
