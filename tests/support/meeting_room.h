#pragma once

#include "core/common/owned.h"
#include "devserver/media_server.h"
#include "devserver/server.h"
#include "features/meeting/session/livekit_service.h"
#include "shared/navigation/navigator.h"

namespace ondrel::test {

/// A meeting window of its own: a navigator as its top-level window, and the service that its room page would
/// connect. A piece under test is put on its page.
struct Attendee {
    QString identity;
    EndsFirst<Navigator> window;
    LiveKitService& service = liveKitServiceProvider(window);

    /// Shows `piece` at the bottom of the window's page, over a dark stage, at `size`.
    void host(QWidget* piece, QSize size);
    /// Whether the stand-in forwards this source of the attendee, unmuted.
    bool publishes(const QString& source) const;

    devserver::MediaServer* media = nullptr;
    QString room;
};

/// Holds the joins of a service until `open`, after which it joins as the LiveKit client does: a join that is left
/// while it waits.
class HeldJoin {
public:
    explicit HeldJoin(LiveKitService& service);

    void open() const { m_gate.complete(); }
    /// The joins that have reached the media server.
    int joined() const { return *m_joined; }

private:
    Completer<> m_gate;
    std::shared_ptr<int> m_joined = std::make_shared<int>(0);
};

/// How many local audio sources the meeting library runs in this process, each on a thread of its own.
qsizetype soundSources();

/// Whether the stand-in forwards this source of `identity` in `room`, unmuted.
bool publishes(devserver::MediaServer& media, const QString& room, const QString& identity, const QString& source);

/// One room on the stand-in media server, joined with the tokens that the meeting service hands out: the host's
/// metadata names the role, a member's names none of power.
class MeetingRoom {
public:
    explicit MeetingRoom(devserver::Server& server, QString room = "246813579");

    /// The room is made with the first one.
    std::unique_ptr<Attendee> join(const QString& identity, bool isHost, const QString& name = {});

    devserver::MediaServer& media;
    const QString room;
};

} // namespace ondrel::test
