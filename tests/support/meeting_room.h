#pragma once

#include "devserver/media_server.h"
#include "features/meeting/services/livekit_service.h"
#include "support/devserver.h"
#include "support/test.h"

#include <QWidget>

namespace ondrel::test {

/// A meeting window of its own: a plain top-level window that hosts the pieces under test, and the service that its
/// room page would connect.
struct Attendee {
    QString identity;
    QWidget window;
    LiveKitService& service = liveKitServiceProvider(window);

    /// Puts `piece` into the window, shows it at `size` and has the test's clicks and looks go there.
    void host(QWidget* piece, QSize size = {800, 600});
    /// Whether the stand-in hears this participant publish an unmuted track of the source ("camera", "screen_share").
    bool publishes(devserver::MediaServer& media, const QString& source) const;
    /// The participant as this one's room knows it.
    std::optional<livekit::Participant> remote(const QString& identity) const;
};

inline constexpr char meetingRoom[] = "246813579";

/// A service that has not joined yet.
std::unique_ptr<Attendee> absentAttendee(const QString& identity);
/// Joins the meeting on the devserver's stand-in media server with the token that the service would hand out: the
/// host's metadata names the role. `name` is the token's name text; by default "名字 " and the identity.
std::unique_ptr<Attendee> joinMeeting(devserver::MediaServer& media, const QString& identity, bool isHost,
                                      const QString& name = {});

/// A meeting joined by real services.
class MeetingRoomTest : public testing::Test {
protected:
    static constexpr const char* room = meetingRoom;

    std::unique_ptr<Attendee> join(const QString& identity, bool isHost, const QString& name = {})
    {
        return joinMeeting(media, identity, isHost, name);
    }
    static std::unique_ptr<Attendee> absent(const QString& identity) { return absentAttendee(identity); }

    devserver::Server& server = startDevserver(Seed::Nothing);
    devserver::MediaServer& media = server.state<devserver::MediaServer>();
};

} // namespace ondrel::test
