#include "core/media/lottie_animation.h"
#include "core/network/downloader.h"
#include "core/platform/patch_slots.h"
#include "devserver/mall_shop.h"
#include "devserver/pictures.h"
#include "devserver/world/world.h"
#include "history.h"
#include "report.h"
#include "shared/kit/start_pictures.h"
#include "stall_meter.h"
#include "support/app_test.h"
#include "support/large_account_test.h"
#include "support/staged_patch.h"

#include <QFile>
#include <QProcess>
#include <QSaveFile>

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
    explicit Program(const QString& name, const QStringList& arguments = {})
    {
        m_process.setStandardErrorFile(homeDir() + "/errors.txt");
        QElapsedTimer clock;
        clock.start();
        const auto started = std::chrono::steady_clock::now();
        // BENCH_WRAP names a program that is given this one's path and arguments, to trace or profile its start; it
        // must exec it in its own process, which the benchmark kills at the end.
        if (const QString wrap = qEnvironmentVariable("BENCH_WRAP"); !wrap.isEmpty())
            m_process.start(wrap, QStringList{ONDREL_BIN_DIR "/" + name} + arguments);
        else
            m_process.start(ONDREL_BIN_DIR "/" + name, arguments);
        const std::optional<std::chrono::steady_clock::time_point> painted = awaitPaint();
        // The moment the program gives, since this process may be busy serving its first requests when it comes.
        m_startMs = painted ? std::chrono::duration<double, std::milli>(*painted - started).count() : elapsedMs(clock);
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
    /// When it painted, if it says.
    std::optional<std::chrono::steady_clock::time_point> awaitPaint()
    {
        if (eventually([this] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; })) {
            const QByteArrayList words = m_process.readLine().trimmed().split(' ');
            bool read = false;
            const qint64 micros = words.value(1).toLongLong(&read);
            if (words.value(0) == "painted")
                return read ? std::optional(std::chrono::steady_clock::time_point(std::chrono::microseconds(micros)))
                            : std::nullopt;
        }
        QFile errors(homeDir() + "/errors.txt");
        throw Error("nothing was painted: " +
                    (errors.open(QIODevice::ReadOnly) ? QString(errors.readAll().right(3000)) : QString()));
    }

    QProcess m_process;
    double m_startMs = 0;
};

/// The share of a core, in per cent, that each program uses over one stretch in which nobody touches them.
QList<double> idleShares(const QList<const Program*>& programs)
{
    QElapsedTimer clock;
    clock.start();
    QList<double> before;
    for (const Program* program : programs)
        before += program->processorMs();
    pass(sized(15'000, 50));
    QList<double> shares;
    for (qsizetype index = 0; index < programs.size(); ++index)
        shares += 100 * (programs[index]->processorMs() - before[index]) / elapsedMs(clock);
    return shares;
}

void reportIdle(const Program& client, const char* name, double limit)
{
    report({name, idleShares({&client}).value(0), limit, "% core", "while nobody touches it"});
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

    // A user's start follows an earlier one, which listed the pictures that its first second drew.
    QFile::remove(StartPictures::listFile());
    {
        const Program earlier("bench-client");
        WAIT_FOR(QFile::exists(StartPictures::listFile()));
    }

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
    // A start takes a few tens of milliseconds, which move with the machine's load: more pairs than memory needs.
    for (int run = 0; run < sized(6, 0); ++run) {
        const Program bare("bench-bare-window");
        bareStart += bare.startMs();
        start += Program("bench-client").startMs();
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
    // Against bare windows started beside them, not those of the first rounds: the machine's speed moves meanwhile.
    QList<double> patchedStart, patchedBareStart;
    for (int run = 0; run < sized(11, 1); ++run) {
        const Program bare("bench-bare-window");
        patchedBareStart += bare.startMs();
        patchedStart += Program("bench-client").startMs();
    }
    reportRatio("start_patched", 2, median(patchedStart), median(patchedBareStart), "ms");
}

/// The demonstration data, whose first conversations and whose hikers' group show animated badges.
class DemoProcess : public AppTest {
protected:
    DemoProcess() : AppTest(Seed::Everything)
    {
        storeSession(server);
        quit();
    }

    /// The client's idle share as a multiple of that of a plain Qt program that plays the same animations, each
    /// `side` pixels square, measured over the same stretch so that the machine's speed and load cancel out.
    void reportIdleAgainstBare(const Program& client, const char* name, const QList<std::pair<QByteArray, int>>& shown)
    {
        QStringList arguments{QString::number(lottieFramesPerSecond)};
        for (const auto& [json, side] : shown) {
            QSaveFile file(QString("%1/animation%2.json").arg(homeDir()).arg(arguments.size()));
            if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit())
                throw Error("cannot write " + file.fileName());
            arguments << file.fileName() << QString::number(side);
        }
        const Program bare("bench-bare-animations", arguments);
        const QList<double> shares = idleShares({&client, &bare});
        reportRatio(name, 1, shares[0], shares[1], "% core");
    }

    static QByteArray asset(const QString& path)
    {
        QFile file(":/" + path);
        if (!file.open(QIODevice::ReadOnly))
            throw Error("no asset " + path);
        return file.readAll();
    }

    QByteArray download(const QString& url)
    {
        const QObject owner;
        return await(Downloader::bytes(&owner, QUrl(url)));
    }
};

TEST_F(DemoProcess, IdleWithAnimations)
{
    using devserver::World;
    Program client("bench-client");
    client.open(World::chatOf(server.state<World>().group(devserver::demo::hikersGroup)));
    WAIT_FOR(server.sockets().isOnline(devserver::demo::me));
    pass(sized(5'000, 0));
    // Four badges are in view, two of VIP and two of SVIP: in the conversation list, the chat's title and its messages.
    const QByteArray vip = asset("assets/json/vip.json"), svip = asset("assets/json/svip.json");
    reportIdleAgainstBare(client, "idle_animated", {{vip, 30}, {vip, 30}, {svip, 30}, {svip, 30}});
}

TEST_F(DemoProcess, IdleWithThePendantsOnSale)
{
    Program client("bench-client");
    // The pendant tab: a page of turning pendants in the grid, and the carousel.
    client.open("/mall\t头像挂件\t第1页");
    pass(sized(3'000, 0));
    // Six pendants of the page at 64 pixels, and the first of them at 87 in the carousel.
    QList<std::pair<QByteArray, int>> shown;
    for (const auto& decoration : server.state<devserver::MallShop>().decorations)
        if (decoration.type == 1 && shown.size() < 6)
            shown.append({download(decoration.fileUrl), 64});
    shown.append({shown.value(0).first, 87});
    reportIdleAgainstBare(client, "mall_pendants", shown);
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
