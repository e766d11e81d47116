#pragma once

#include "devserver/media_server.h"
#include "devserver/server.h"
#include "features/meeting/services/livekit_service.h"

#include <memory>

namespace ondrel::test {

/// A meeting window of its own: the service that its room page would connect.
struct MeetingAttendee {
    QString identity;
    QObject window;
    LiveKitService& service = liveKitServiceProvider(window);
};

/// A room on the stand-in media server, which attendees join with the tokens that the service hands out.
class MeetingRoom {
public:
    explicit MeetingRoom(devserver::Server& server, QString id = "246813579");

    /// The room is made with the first one. The host's metadata names the role and the host's nickname; `name` is the
    /// name text, "名字 " and the identity unless given.
    std::unique_ptr<MeetingAttendee> join(const QString& identity, bool isHost, const QString& name = {});
    /// Whether the stand-in lists the attendee's unmuted track of `source` ("microphone", "camera", "screen_share").
    bool publishes(const QString& identity, const QString& source);

    devserver::MediaServer& media;
    const QString id;
};

} // namespace ondrel::test
