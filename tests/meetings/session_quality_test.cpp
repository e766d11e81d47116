#include "core/common/clock.h"
#include "devserver/media_server.h"
#include "features/meeting/services/livekit_service.h"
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
    // Reported at the join, before any periodic report: the own link and the other's.
    for (const Watch* side : {&hostSide, &memberSide})
        for (const char* identity : {"host", "member"})
            WAIT_FOR(side->qualityOf(identity) == ConnectionQuality::Excellent) << identity;
    // The periodic reports reach the service as quality events.
    WAIT_FOR(hostSide.wasTold("member", ConnectionQuality::Excellent) &&
             hostSide.wasTold("host", ConnectionQuality::Excellent) &&
             memberSide.wasTold("host", ConnectionQuality::Excellent));
    // Tracks come and go meanwhile, and each re-reads the tip; it never shows, over several of its windows.
    WAIT_FOR(member->service.audioLevelOf("host") > 0.01);
    await(host->service.toggleCamera());
    ASSERT_FALSE(eventually([&] { return !hostSide.tips.isEmpty() || !memberSide.tips.isEmpty(); }, 3s))
        << hostSide.tips.values().join(", ").toStdString() << " / " << memberSide.tips.values().join(", ").toStdString();
}

TEST_F(SessionQualityTest, AStalledLinkReadsBadOnBothSidesAndTheOtherSideOnlyForTheOneOnShow)
{
    // A stalled client notices within 3 s and resumes.
    media.setPingTimes(1, 3);
    const auto host = meeting.join("host", true);
    const auto member = meeting.join("member", false);
    Watch hostSide(*host);
    Watch memberSide(*member);
    // The host's camera is what the member has on show; the member shows nothing.
    await(host->service.toggleCamera());
    WAIT_FOR(memberSide.qualityOf("host") == ConnectionQuality::Excellent);

    media.cutSignal(room, "host", MediaServer::Cut::Stall);
    WAIT_FOR(memberSide.wasTold("host", ConnectionQuality::Poor));
    WAIT_FOR(memberSide.tips.contains("对方网络不佳"));
    WAIT_FOR(hostSide.tips.contains("您当前的网络不佳"));
    // Back again: the others hear of it at once, and the tip goes.
    WAIT_FOR(!loggedLines().filter("[LiveKitService] 房间重连成功").isEmpty());
    WAIT_FOR(memberSide.qualityOf("host") == ConnectionQuality::Excellent);
    WAIT_FOR(!member->service.networkTip());

    media.cutSignal(room, "member", MediaServer::Cut::Stall);
    WAIT_FOR(hostSide.wasTold("member", ConnectionQuality::Poor));
    WAIT_FOR(memberSide.tips.contains("您当前的网络不佳"));
    WAIT_FOR(loggedLines().filter("[LiveKitService] 房间重连成功").size() == 2);
    EXPECT_FALSE(hostSide.tips.contains("对方网络不佳"));
}

} // namespace
} // namespace ondrel::test
