#include "core/common/clock.h"
#include "devserver/media_server.h"
#include "features/meeting/session/livekit_service.h"
#include "support/devserver.h"
#include "support/meeting_room.h"
#include "support/test.h"

#include <QSet>

namespace ondrel::test {
namespace {

using devserver::MediaServer;
using livekit::ConnectionQuality;
using livekit::RoomEvent;

constexpr char room[] = "135792468";

/// Every tip text an attendee's service showed, and the qualities its room was told, from the moment it is made.
struct Watch {
    explicit Watch(Attendee& attendee) : service(attendee.service)
    {
        seeTip();
        service.changed.listen(&owner, [this] { seeTip(); });
        service.room()->events.listen(&owner, [this](const RoomEvent& event) {
            if (event.kind == RoomEvent::Kind::ConnectionQualityChanged)
                told.append({event.identity, event.quality});
        });
    }

    void seeTip()
    {
        if (service.networkTip())
            tips.insert(*service.networkTip());
    }

    bool wasTold(const QString& identity, ConnectionQuality quality) const
    {
        return told.contains(std::pair{identity, quality});
    }

    /// What the room holds now for the participant.
    ConnectionQuality qualityOf(const QString& identity) const
    {
        if (service.room()->localParticipant().identity == identity)
            return service.room()->localParticipant().quality;
        for (const livekit::Participant& remote : service.room()->remoteParticipants())
            if (remote.identity == identity)
                return remote.quality;
        return ConnectionQuality::Lost;
    }

    LiveKitService& service;
    QObject owner;
    QSet<QString> tips;
    QList<std::pair<QString, ConnectionQuality>> told;
};

class SessionQualityTest : public testing::Test {
protected:
    devserver::Server& server = startDevserver(Seed::Nothing);
    MeetingRoom meeting{server, room};
    MediaServer& media = meeting.media;
};

TEST_F(SessionQualityTest, HealthyLinksReadExcellentFromTheJoinAndShowNoTip)
{
    // The tip shows for 0.5 s and keeps quiet for 1.5 s.
    setTimeScale(0.1);
    const auto host = meeting.join("host", true);
    Watch hostSide(*host);
    const auto member = meeting.join("member", false);
    Watch memberSide(*member);
    // Each side hears of its own link and of the other's: excellent, never the client's unheard default.
    for (const Watch* side : {&hostSide, &memberSide})
        for (const char* identity : {"host", "member"})
            WAIT_FOR(side->qualityOf(identity) == ConnectionQuality::Excellent) << identity;
    // The periodic reports reach the service as quality events.
    WAIT_FOR(hostSide.wasTold("member", ConnectionQuality::Excellent) &&
             hostSide.wasTold("host", ConnectionQuality::Excellent) &&
             memberSide.wasTold("host", ConnectionQuality::Excellent));
    // Tracks come and go meanwhile, and each re-reads the tip; it never shows, over several of its windows.
    WAIT_FOR(member->service.media().audioLevelOf("host") > 0.01);
    await(host->service.media().toggleCamera());
    // Several windows have passed once two more reports have reached each side.
    const qsizetype hostHeard = hostSide.told.size(), memberHeard = memberSide.told.size();
    WAIT_FOR(hostSide.told.size() >= hostHeard + 2 && memberSide.told.size() >= memberHeard + 2);
    EXPECT_TRUE(hostSide.tips.isEmpty() && memberSide.tips.isEmpty())
        << hostSide.tips.values().join(", ").toStdString() << " / "
        << memberSide.tips.values().join(", ").toStdString();
}

TEST_F(SessionQualityTest, AStalledLinkReadsBadOnBothSidesAndTheOtherSideOnlyForTheOneOnShow)
{
    // A stalled client notices within 3 s and resumes.
    media.setPingTimes(1, 3);
    // The host's camera is what the member has on show; the member shows nothing.
    struct Case {
        const char* number;
        const char* cut;
        const char* other;
        bool otherSeesTip;
    };
    for (const auto& [number, cut, other, otherSeesTip] :
         {Case{"135792460", "host", "member", true}, Case{"135792461", "member", "host", false}}) {
        SCOPED_TRACE(cut);
        MeetingRoom own(server, number);
        std::map<QString, std::unique_ptr<Attendee>> attendees;
        attendees["host"] = own.join("host", true);
        attendees["member"] = own.join("member", false);
        Watch cutSide(*attendees[cut]);
        Watch otherSide(*attendees[other]);
        await(attendees["host"]->service.media().toggleCamera());
        const auto& member = attendees["member"];
        WAIT_FOR(member->service.room()->remoteParticipants().value(0).publication(livekit::TrackSource::Camera));
        WAIT_FOR(otherSide.qualityOf(cut) == ConnectionQuality::Excellent);

        media.cutSignal(number, cut, MediaServer::Cut::Stall);
        WAIT_FOR(otherSide.wasTold(cut, ConnectionQuality::Poor));
        WAIT_FOR(cutSide.tips.contains("您当前的网络不佳"));
        if (otherSeesTip) {
            WAIT_FOR(otherSide.tips.contains("对方网络不佳"));
            // Back again: the others hear of it at once, and the tip goes.
            WAIT_FOR(otherSide.qualityOf(cut) == ConnectionQuality::Excellent);
            WAIT_FOR(!attendees[other]->service.networkTip());
        }
        EXPECT_EQ(otherSide.tips.contains("对方网络不佳"), otherSeesTip);
        EXPECT_FALSE(otherSide.tips.contains("您当前的网络不佳"));
    }
}

} // namespace
} // namespace ondrel::test
