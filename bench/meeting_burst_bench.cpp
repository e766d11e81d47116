#include "features/meeting/session/livekit_service.h"
#include "report.h"
#include "stall_meter.h"
#include "support/test.h"

namespace ondrel::test {
namespace {

using namespace livekit;

/// A room as the LiveKit client tells it, without the network: the participants and events that the benchmark makes.
class CrowdedRoom : public Room {
public:
    QString name() const override { return "crowd"; }
    Participant localParticipant() const override { return {"PA_me", "me", "我", R"({"role":"member"})", {}, {}}; }
    QList<Participant> remoteParticipants() const override { return m_remotes; }
    ConnectionState connectionState() const override { return ConnectionState::Connected; }
    Task<> disconnect() override { co_return; }
    Task<> publishData(QByteArray, QStringList, QString) override
    {
        // Counts the sends without delivering them; the benchmark waits on this count to know that
        // the newcomers were answered.
        ++sent;
        co_return;
    }
    Task<QString> publishTrack(LocalTrack*, PublishOptions) override { co_return QString(); }
    Task<> unpublishTrack(QString) override { co_return; }
    void setPublicationEnabled(const QString&, bool) override {}
    void setTrackEnabled(const QString&, bool) override {}
    VideoFrames* watchVideo(QObject*, const QString&, QSize) override { return nullptr; }
    RemoteAudio* playAudio(QObject*, const QString&) override { return nullptr; }

    void join(int n)
    {
        // Padded to six digits: 7 becomes user-000007.
        const QString identity = QString("user-%1").arg(n, 6, 10, QChar('0'));
        Participant joined{"PA_" + identity,
                           identity,
                           QString(R"({"nickname":"参会者%1"})").arg(n),
                           QString(R"({"role":"member","avatarUrl":"https://a.example/%1.png"})").arg(n),
                           ConnectionQuality::Good,
                           {}};
        // Participants 0, 10, 20 and so on bring a microphone, so 1,000 joins make 100 of them.
        if (n % 10 == 0)
            joined.publications.append({"TR_" + identity, "microphone", TrackKind::Audio, TrackSource::Microphone});
        // Listed before the event goes out, so that a listener which looks the newcomer up finds
        // them.
        m_remotes.append(joined);
        events.publish({RoomEvent::Kind::ParticipantConnected, identity});
    }

    void speak(int n)
    {
        RoomEvent event{RoomEvent::Kind::ActiveSpeakersChanged};
        // Wraps round the participants present, so n may exceed their number: with 40 of them, 45
        // picks the sixth. The list must not be empty, as the remainder would divide by zero.
        event.speakers = {m_remotes[n % m_remotes.size()].identity};
        events.publish(event);
    }

    void tell(const QByteArray& data)
    {
        RoomEvent event{RoomEvent::Kind::DataReceived};
        event.data = data;
        events.publish(event);
    }

    int sent = 0;

private:
    QList<Participant> m_remotes;
};

Task<Room*> joined(Room* room)
{
    co_return room;
}

TEST(MeetingBurst, ThousandJoinAmidSpeakerChanges)
{
    const int participants = sized(1000, 100);
    const int speakerChanges = sized(500, 50);
    QObject window;
    LiveKitService& service = liveKitServiceProvider(window);
    CrowdedRoom* room = nullptr;
    // The room belongs to the owner that the service passes in; the local pointer merely borrows
    // it. It is null until the connector has run, so the connection is awaited before the room is
    // used.
    service.setConnector([&room](QObject* owner, QString, QString, RoomOptions) {
        room = new CrowdedRoom;
        room->setParent(owner);
        return joined(room);
    });
    await(service.connect(false, "token", "ws://crowd"));
    // Made an admin by the service, so that each newcomer is sent the roles.
    room->tell(R"({"type":"sync_roles","roles":{"me":"admin"}})");
    ASSERT_TRUE(service.isLocalHostOrAdmin());

    // What a participant list does on each change: name everyone, and who speaks.
    int notifications = 0;
    int shown = 0;
    service.changed.listen(&window, [&] {
        ++notifications;
        for (const Participant& participant : room->remoteParticipants())
            shown += service.participantInfo(participant).name.size() > 0 ? 1 : 0;
        // Adding to the sum shows later that the listener found names or microphones, not just
        // that it was called.
        shown += int(service.connectedMicUsers().size());
    });

    const StallMeter meter;
    QElapsedTimer clock;
    clock.start();
    // The library's events come in bursts, many to a turn of the event loop.
    int joins = 0;
    int changes = 0;
    // A tick brings up to 40 joins, then up to 20 speaker changes. The joins come first, so the
    // first speaker is picked from a filled list. The full size takes 25 ticks for either kind;
    // the small one takes 3, the last of them partial.
    Timer burst([&] {
        for (int n = 0; n < 40 && joins < participants; ++n)
            room->join(joins++);
        for (int n = 0; n < 20 && changes < speakerChanges && joins > 0; ++n)
            room->speak(changes++);
    });
    burst.every(1ms);
    WAIT_FOR(joins == participants && changes == speakerChanges);
    burst.stop();
    // Taken before the waits below, so that time spent on outstanding sends does not raise the
    // number of notifications allowed.
    const double tookMs = elapsedMs(clock);
    WAIT_FOR(room->sent == participants);
    // A small burst may end before the first change is told.
    WAIT_FOR(shown > 0);
    // Bounded by frames passed, not by events: a burst lasting 10 frames may notify 13 times at
    // most, however many joins it held.
    EXPECT_LE(notifications, int(tookMs / frameMs) + 3);
    report({"meeting_burst", meter.longestMs() / frameMs, 3, "frames",
            QString::asprintf("%.1f ms; %d joins and %d speaker changes in %.0f ms, %d redraws", meter.longestMs(),
                              participants, speakerChanges, tookMs, notifications)});
}

} // namespace
} // namespace ondrel::test
