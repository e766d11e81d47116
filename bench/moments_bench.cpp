#include "core/common/clock.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "devserver/posters.h"
#include "features/discover/widgets/drawing_list.h"
#include "report.h"
#include "scroll_frames.h"
#include "shared/kit/layout.h"
#include "shared/navigation/router.h"
#include "support/world_test.h"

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
    const QScrollBar& bar = *list.verticalScrollBar();
    // The header and the moments, at the end.
    reportScrollFrames(
        "moments_scroll", server, list, step,
        [&] { return list.items().size() == count + 1 && bar.value() == bar.maximum(); },
        [&] { return list.items().size(); });
}

} // namespace
} // namespace ondrel::test
