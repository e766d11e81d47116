#include "core/common/process_wide.h"
#include "core/media/livekit_client.h"
#include "devserver/media_server.h"
#include "meetings/published_camera.h"
#include "report.h"
#include "support/devserver.h"
#include "support/test.h"

#include <QDir>
#include <QFile>

namespace ondrel::test {
namespace {

using namespace livekit;

/// The processor time, in clock ticks, that the library's own threads have taken: its async runtime's and its audio's.
qint64 libraryTicks()
{
    qint64 ticks = 0;
    for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/self/task/" + task + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const qsizetype nameEnd = line.lastIndexOf(')');
        const QByteArray name = line.mid(line.indexOf('(') + 1, nameEnd - line.indexOf('(') - 1);
        if (!name.startsWith("tokio") && !name.startsWith("livekit"))
            continue;
        // After the name: state, then 10 fields, then user and system time.
        const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
        ticks += fields.value(11).toLongLong() + fields.value(12).toLongLong();
    }
    return ticks;
}

/// The library keeps its threads once the process-wide dispose has ended a published call: they stay parked.
TEST(MeetingLibrary, IdleAfterDispose)
{
    constexpr char room[] = "100200300";
    auto& media = startDevserver(Seed::Nothing).state<devserver::MediaServer>();
    media.createRoom(room);
    auto owner = std::make_unique<QObject>();
    publishGreyCamera(owner.get(), media, room);
    shutDownProcessWide();
    EXPECT_TRUE(eventually([&] { return media.participants(room).isEmpty(); }));
    owner.reset();

    // What the dispose began has ended by then.
    (void)eventually([] { return false; }, 500ms);
    const qint64 disposed = libraryTicks();
    (void)eventually([] { return false; }, 1s);
    const qint64 ticks = libraryTicks() - disposed;
    report({"meeting_library_idle", double(ticks), 2, "ticks", "in the second after the dispose"});
}

} // namespace
} // namespace ondrel::test
