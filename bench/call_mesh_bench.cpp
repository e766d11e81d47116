/*
 * Measures how much work the user's side of a group video call of five takes for each painted
 * frame. Four simulated members join and send to the user; once all their pictures arrive, the
 * test runs the event loop by hand, times the turns in which a video view painted, and reports the
 * 99th percentile as a share of a frame.
 */
#include "core/common/clock.h"
#include "core/common/owned.h"
#include "features/message/pages/calls/group_call_view.h"
#include "features/message/pages/calls/group_mesh.h"
#include "report.h"
#include "shared/navigation/router.h"
#include "shared/widgets/calls/call_pip_manager.h"
#include "shared/widgets/calls/video_view.h"
#include "stall_meter.h"
#include "support/group_party.h"
#include "support/world_test.h"

#include <QApplication>
#include <QThread>

namespace ondrel::test {
namespace {

constexpr qint64 band = 20'050;

/// Counts the pictures that video views paint.
class PaintCounter : public QObject {
public:
    // A filter on the application object sees the events of the widgets without any of them being
    // changed for the test.
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && dynamic_cast<VideoView*>(watched))
            ++count;
        // False lets the event go on, so the views still paint.
        return false;
    }

    int count = 0;
};

class CallMesh : public WorldTest {
protected:
    CallMesh()
    {
        world.createGroup("乐队排练", me, {me + 1, me + 2, me + 3, me + 4}, band);
        qputenv("ONDREL_ICE_ADDRESSES", "127.0.0.1");
    }
};

TEST_F(CallMesh, Frames)
{
    launchSynced({1000, 1000});
    routerProvider().push(Path("/chat_group_video").with("groupId", QString::number(band)).with("isHost", "true"));
    WAIT_FOR(dynamic_cast<ChatGroupVideoWidget*>(CallPipManager::instance().callView()));
    const auto& view = *dynamic_cast<ChatGroupVideoWidget*>(CallPipManager::instance().callView());
    // Four members who see only the user, so that what is measured is the user's side of a call of five.
    std::vector<Owned<GroupParty>> members;
    for (devserver::UserId member = me + 1; member <= me + 4; ++member) {
        members.push_back(makeOwned<GroupParty>(server, member, band));
        members.back()->keepTo(me);
        members.back()->join();
    }
    // Settled means four renderers, each with a source that has decoded more than 10 pictures; a
    // member still connecting would make the load too small.
    const auto allShown = [&] {
        const auto renderers = view.call().mesh().renderers();
        return renderers.size() == 4 && std::ranges::all_of(renderers, [](const auto& each) {
                   return each.second->source() && each.second->source()->framesDecoded() > 10;
               });
    };
    ASSERT_TRUE(eventually(allShown, 2 * patience));

    const PaintCounter painted;
    // Created only now, so that pauses while the members join are not counted.
    const StallMeter meter;
    QList<double> frames;
    QElapsedTimer running;
    for (running.start(); running.elapsed() < sized(10'000, 1'000);) {
        const int before = painted.count;
        const double start = workedMs();
        processEvents();
        // A turn that painted no video is left out, since it would pull the median down, and the
        // short sleep keeps the loop from spinning.
        if (painted.count == before) {
            QThread::msleep(1);
            continue;
        }
        frames += workedMs() - start;
    }
    // A percentile of a handful of frames would say nothing.
    ASSERT_GT(frames.size(), 10);
    // Of 600 frames, about six may be slower than this, so a single hiccup does not decide the
    // result; the longest pause is reported beside it.
    const double slow = percentile(frames, 0.99);
    report({"call_mesh", slow / frameMs, 0.5, "frames",
            QString::asprintf("%.2f ms; median %.2f ms of %lld frames; longest pause %.1f ms", slow, median(frames),
                              frames.size(), meter.longestMs())});
}

} // namespace
} // namespace ondrel::test
