#include "core/platform/patch_slots.h"
#include "devserver/pictures.h"
#include "devserver/world/world.h"
#include "history.h"
#include "report.h"
#include "stall_meter.h"
#include "support/app_test.h"
#include "support/large_account_test.h"
#include "support/staged_patch.h"

#include <QFile>
#include <QProcess>

#include <unistd.h>

namespace ondrel::test {
namespace {

/// Keeps the devserver answering meanwhile.
void pass(int milliseconds)
{
    await(delay(std::chrono::milliseconds(milliseconds)));
}

/// One of bench/programs, in a process of its own with this test's home folder and devserver.
class Program {
public:
    /// Returns once it has painted.
    explicit Program(const QString& name)
    {
        m_process.setStandardErrorFile(homeDir() + "/errors.txt");
        QElapsedTimer clock;
        clock.start();
        m_process.start(ONDREL_BIN_DIR "/" + name, QStringList());
        awaitPaint();
        m_startMs = elapsedMs(clock);
    }

    ~Program()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    double startMs() const { return m_startMs; }

    void open(const QString& sessionId)
    {
        m_process.write(sessionId.toUtf8() + '\n');
        awaitPaint();
    }

    double residentMb() const
    {
        QFile pages(QString("/proc/%1/statm").arg(m_process.processId()));
        if (!pages.open(QIODevice::ReadOnly))
            throw Error("the program has ended");
        return pages.readAll().split(' ').at(1).toDouble() * getpagesize() / (1 << 20);
    }

    double processorMs() const
    {
        clockid_t clock{};
        if (m_process.state() != QProcess::Running || clock_getcpuclockid(pid_t(m_process.processId()), &clock) != 0)
            throw Error("the program has ended");
        return workedMs(clock);
    }

private:
    void awaitPaint()
    {
        if (eventually([this] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; }) &&
            m_process.readLine() == "painted\n")
            return;
        QFile errors(homeDir() + "/errors.txt");
        throw Error("nothing was painted: " +
                    (errors.open(QIODevice::ReadOnly) ? QString(errors.readAll().right(3000)) : QString()));
    }

    QProcess m_process;
    double m_startMs = 0;
};

/// The share of a core that `client` uses while nobody touches it.
void reportIdle(const Program& client, const char* name, double limit)
{
    QElapsedTimer clock;
    clock.start();
    const double before = client.processorMs();
    pass(sized(15'000, 50));
    const double worked = client.processorMs() - before;
    report({name, 100 * worked / elapsedMs(clock), limit, "% core",
            QString::asprintf("%.1f ms in %.0f s", worked, elapsedMs(clock) / 1000)});
}

class Process : public LargeAccountTest {
protected:
    Process() : LargeAccountTest(conversations(), conversations(), 10) { launchSynced(); }

    static int conversations() { return sized(2'000, 10); }
    static QString chatNumber(int index) { return History::chatWith(firstStranger + index); }

    History history;
};

TEST_F(Process, StartMemoryAndIdle)
{
    for (int index = 1; index <= conversations(); ++index)
        history.store(firstStranger + index, 100);
    quit();

    const int settling = sized(1'000, 0);
    QList<double> start, bareStart, memory, bareMemory;
    for (int run = 0; run < sized(5, 1); ++run) {
        const Program bare("bench-bare-window");
        bareStart += bare.startMs();
        bareMemory += bare.residentMb();

        Program client("bench-client");
        start += client.startMs();
        client.open(chatNumber(1));
        pass(settling);
        memory += client.residentMb();
    }
    reportRatio("start", 2, median(start), median(bareStart), "ms");
    reportRatio("memory", 2, median(memory), median(bareMemory), "MB");

    {
        const Program client("bench-client");
        WAIT_FOR(server.sockets().isOnline(me));
        pass(5 * settling);
        reportIdle(client, "idle", 0.5);
    }

    // The same start through a code patch of this very build. Its first start is watched from a second process and
    // confirms the patch once start-up has ended; the starts after it are what a user has from then on.
    stagePatch(1);
    {
        const Program first("bench-client");
        WAIT_FOR(PatchSlots::isConfirmed(1));
    }
    QList<double> patchedStart;
    for (int run = 0; run < sized(5, 1); ++run)
        patchedStart += Program("bench-client").startMs();
    reportRatio("start_patched", 2, median(patchedStart), median(bareStart), "ms");
}

/// The demonstration data, whose first conversations and whose hikers' group show animated badges.
class DemoProcess : public AppTest {
protected:
    DemoProcess() : AppTest(Seed::Everything)
    {
        storeSession(server);
        quit();
    }
};

TEST_F(DemoProcess, IdleWithAnimations)
{
    using devserver::World;
    Program client("bench-client");
    client.open(World::chatOf(server.state<World>().group(devserver::demo::hikersGroup)));
    WAIT_FOR(server.sockets().isOnline(devserver::demo::me));
    pass(sized(5'000, 0));
    reportIdle(client, "idle_animated", 3);
}

TEST_F(DemoProcess, IdleWithThePendantsOnSale)
{
    Program client("bench-client");
    // The pendant tab: a page of turning pendants in the grid, and the carousel.
    client.open("/mall\t头像挂件\t第1页");
    pass(sized(3'000, 0));
    reportIdle(client, "mall_pendants", 3);
}

TEST_F(Process, Leak)
{
    const int chats = sized(200, 3);
    QStringList pictures;
    for (int index = 1; index <= chats; ++index) {
        pictures += devserver::publishPicture(server, "photo.jpg",
                                              [index] { return devserver::paintLandscape(index, {640, 427}); });
        history.store(firstStranger + index, 20, pictures.last());
    }
    quit();

    Program client("bench-client");
    const auto afterOpeningAll = [&] {
        for (int index = 1; index <= chats; ++index) {
            client.open(chatNumber(index));
            if (!eventually([&] { return server.requestCount(QUrl(pictures[index - 1]).path()) > 0; }))
                throw Error("the chat's picture was not fetched");
            pass(30);
        }
        pass(sized(1'000, 0));
        return client.residentMb();
    };
    const double first = afterOpeningAll();
    reportRatio("leak", 1.05, afterOpeningAll(), first, "MB");
}

} // namespace
} // namespace ondrel::test
