#include "core/common/clock.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "devserver/posters.h"
#include "features/discover/widgets/drawing_list.h"
#include "report.h"
#include "shared/kit/layout.h"
#include "shared/navigation/router.h"
#include "support/stall_meter.h"
#include "support/world_test.h"

#include <QScrollBar>
#include <QThread>

namespace ondrel::test {
namespace {

using Moments = WorldTest;

TEST_F(Moments, Scroll)
{
    constexpr int step = -100;
    const int count = sized(500, 30);
    // The pictures repeat after a while, as a feed's do not; each is still decoded for its tiles on the way.
    QStringList pictures;
    for (int index = 0; index < 36; ++index)
        pictures += devserver::publish(server, "moment.jpg",
                                       devserver::encodePicture(devserver::paintLandscape(index, {320, 320}), "jpg"));
    auto& posters = server.state<devserver::Posters>();
    for (int index = 0; index < count; ++index) {
        QStringList nine;
        for (int cell = 0; cell < 9; ++cell)
            nine += pictures[(index * 9 + cell) % pictures.size()];
        posters.add(peer, QString("第 %1 条动态，九张照片").arg(index), nine, nowMs() - qint64(count - index) * 60'000);
    }
    launchSynced();
    routerProvider().push("/orbiel");
    ASSERT_TRUE(sees("第 " + QString::number(count - 1) + " 条动态，九张照片"));
    settle();
    DrawingList& list = *descendantsOf<DrawingList>(mainWindow()).last();
    const auto position = [&] { return std::pair(list.items().size(), list.verticalScrollBar()->value()); };
    // The header and the moments.
    const auto atEnd = [&] {
        return list.items().size() == count + 1 &&
               list.verticalScrollBar()->value() == list.verticalScrollBar()->maximum();
    };

    QList<double> frames;
    QElapsedTimer sinceMove;
    for (sinceMove.start(); !atEnd();) {
        ASSERT_LT(sinceMove.elapsed(), patience.count()) << "stuck with " << list.items().size() << " rows";
        const auto before = position();
        const double start = workedMs();
        QWheelEvent swipe({}, {}, {0, step}, {0, step}, Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate, false);
        QCoreApplication::sendEvent(list.viewport(), &swipe);
        processEvents();
        // Waiting at the end for the next page is no frame.
        if (position() == before) {
            QThread::msleep(1);
            continue;
        }
        frames += workedMs() - start;
        sinceMove.start();
    }
    const double slow = percentile(frames, 0.99);
    report({"moments_scroll", slow / frameMs, 0.5, "frames",
            QString::asprintf("%.2f ms; median %.2f ms of %lld frames", slow, median(frames), frames.size())});
}

} // namespace
} // namespace ondrel::test
