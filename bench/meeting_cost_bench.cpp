#include "beside_browser.h"
#include "meetings/room_journey.h"
#include "support/call_party.h"
#include "support/meeting_peer.h"

#include <QFile>
#include <QRegularExpression>

#include <unistd.h>

namespace ondrel::test {
namespace {

using devserver::MeetingBook;
using devserver::demo::me;
using devserver::demo::su;

double residentMb()
{
    QFile pages("/proc/self/statm");
    if (!pages.open(QIODevice::ReadOnly))
        throw Error("no memory figures");
    return pages.readAll().split(' ').at(1).toDouble() * double(getpagesize()) / (1 << 20);
}

/// `me` hosts in the real meeting window, and su joins from LiveKit's own browser client.
class MeetingCost : public RoomJourney {
protected:
    MeetingCost() { qputenv("ONDREL_CAMERAS", movingCamera); }

    /// The threads of the process before its first meeting here.
    static const QStringList& threadsBeforeMeetings()
    {
        static const QStringList names = threadNames();
        return names;
    }

    /// A meeting that `me` starts from the entry page and su joins: both cameras and microphones on, once media flow
    /// both ways. The host's stage shows his own camera then, and su's is not decoded. Its window is `window`.
    std::unique_ptr<MeetingPeer> meetTheBrowser()
    {
        (void)threadsBeforeMeetings();
        window = startMeeting();
        if (!window)
            throw Error("the meeting did not start");
        CallParty party(server, su);
        const QString token = party.post(Path("/meeting/livekit/join").with("roomId", roomId))["data"]["token"].text();
        auto browser = std::make_unique<MeetingPeer>(server, "su", token, MeetingPeer::Sends::Camera);
        LiveKitService& host = serviceOf(window);
        // His microphone comes as a member's does, once his speak request is approved.
        if (!eventually(
                [&] { return browser->stage() == "published" && host.room()->remoteParticipants().size() == 1; }))
            throw Error("the browser did not join: " + browser->report().encode());
        browser->send(R"({"type":"mic_request"})");
        if (!eventually([&] { return host.micRequests() == QStringList{suIdentity}; }))
            throw Error("the speak request did not come");
        await(host.approveMicRequest(suIdentity, true));
        await(host.media().toggleCamera());
        if (!eventually([&] {
                return browser->framesFrom(hostIdentity) > 30 && browser->audioEnergyFrom(hostIdentity) > 0 &&
                       !cameraIn(window, suIdentity).isEmpty() && host.media().audioLevelOf(suIdentity) > 0.01;
            }))
            throw Error("media did not flow both ways: " + browser->report().encode());
        return browser;
    }

    /// The host ends the meeting with su still in it.
    void endIt(const MeetingPeer& browser)
    {
        const DrivenWindow driving(window);
        showBars(window);
        click("离开");
        click("结束会议");
        WAIT_FOR(browser.stage() == "disconnected");
        WAIT_FOR(SubWindow::all().isEmpty());
    }

    SubWindow* window = nullptr;
    const QString hostIdentity = MeetingBook::identityOf(me);
    const QString suIdentity = MeetingBook::identityOf(su);
};

TEST_F(MeetingCost, BesideTheBrowserInTheRoom)
{
    if (!HeadlessChromium::isInstalled() || !mayRunABrowser())
        GTEST_SKIP() << "no browser, or no network of its own for it";
    openEntry();
    const auto browser = meetTheBrowser();
    const int sentBefore = browser->framesFrom(hostIdentity);
    const int milliseconds = sized(20'000, 2'000);
    reportBesideBrowser("meeting_cpu", server, *browser, milliseconds, [&] {
        const QSize size = browser->frameSizeFrom(hostIdentity);
        return QString::asprintf("sent %.0f fps at %dx%d",
                                 (browser->framesFrom(hostIdentity) - sentBefore) * 1000.0 / milliseconds, size.width(),
                                 size.height());
    });
    endIt(*browser);
}

TEST_F(MeetingCost, ThreeInARowLeaveNothingBehind)
{
    if (!HeadlessChromium::isInstalled() || !mayRunABrowser())
        GTEST_SKIP() << "no browser, or no network of its own for it";
    openEntry();
    const auto meetAndEnd = [this] {
        const auto browser = meetTheBrowser();
        await(delay(std::chrono::milliseconds(sized(5'000, 0))));
        endIt(*browser);
        await(delay(std::chrono::milliseconds(sized(10'000, 0))));
    };
    // The library, its runtime and its media threads start with the first meeting of the process and stay (the
    // process-wide dispose does not end them); what must not stay is what each meeting brings.
    const double cold = residentMb();
    const qsizetype coldThreads = threadNames().size();
    meetAndEnd();
    const double before = residentMb();
    const QStringList threadsBefore = threadNames();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        meetAndEnd();
    }
    const double after = residentMb();
    // The thread pool's idle workers end by themselves, and it has as many at most as there are cores.
    const auto added = [](const QStringList& now, const QStringList& earlier) {
        QStringList names = now.filter(QRegularExpression("^(?!Thread \\(pooled\\)$)"));
        for (const QString& name : earlier)
            names.removeOne(name);
        return names;
    };
    const QStringList kept = added(threadsBefore, threadsBeforeMeetings());
    const QStringList left = added(threadNames(), threadsBefore);
    report({"meeting_leak", after / before, 1.15, "x",
            QString::asprintf("%.0f MB before three meetings, %.0f 10 s after them; the meeting before them took it "
                              "from %.0f MB and %lld threads to %lld; the process's meetings keep %lld: ",
                              before, after, cold, qint64(coldThreads), qint64(threadsBefore.size()),
                              qint64(kept.size())) +
                kept.join(' ')});
    report({"meeting_threads", double(left.size()), 2, "threads", left.join(' ')});
}

} // namespace
} // namespace ondrel::test
