/*
 * Checks what the local message store withstands: a full disk, overwritten bytes in its file, and
 * a client killed while it writes. A first launch leaves a store with one message, and later
 * launches in this process or in a child process work on that same file. The tests then compare
 * the screen, the SQLite file and the test server's world. Bytes are overwritten only after the
 * client has quit, and a killed client's file is read only once its process has ended.
 */
#include "core/database/app_database.h"
#include "endurance/endurance_test.h"
#include "services/message/chat_sender.h"
#include "support/full_disk.h"

#include <QDeadlineTimer>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace ondrel::test {

namespace {

// Child and parent share this mark. The parent cuts it off with section(' ', 1), so it has to stay
// one word and one space.
constexpr char shownMark[] = "shown ";

class StoreFaults : public Endurance {
protected:
    void storeOneMessageAndQuit()
    {
        launchSynced();
        world.send(peer, chat, {"早"});
        WAIT_FOR(contents(chat).contains("早"));
        quit();
    }

    /// Sends without end, and prints each message that the chat shows.
    void chatUntilKilled(const Json& role)
    {
        // Set before launch(), so that the child works on the parent's store, which the parent
        // reads after the kill.
        qputenv("HOME", role["home"].text().toUtf8());
        launch();
        waitUntilSynced();
        open(chat);
        // The flush matters: a line still in the buffer when the process is killed would never
        // reach the parent.
        list().rowBuilt.listen(&list(), [](const MessageEntity& message) {
            std::cout << shownMark << message.content.toStdString() << '\n' << std::flush;
        });
        for (int i = 0; i < 1000; ++i) {
            const QString text = role["prefix"].text() + QString::number(i);
            ChatSender::instance().sendMessage(chat, {text});
            WAIT_FOR(std::ranges::count(list().messages(), text, &MessageEntity::content) > 0);
        }
    }

    /// The Qt warnings among what a program printed with the type before each message.
    static QStringList warningsIn(const QByteArray& output)
    {
        // Relies on the message pattern that the caller sets: "warning: x" is kept, "debug: x" is
        // dropped. Further lines of one message carry no type and are dropped too.
        QStringList warnings;
        for (const QByteArray& line : output.split('\n'))
            if ((line.startsWith("warning: ") || line.startsWith("critical: ") || line.startsWith("fatal: ")) &&
                !line.contains("This plugin does not support"))
                warnings.append(QString::fromUtf8(line));
        return warnings;
    }

    // Opens its own read-only connection and returns the first column of each row. A missing file
    // or a bad statement throws, which fails the test.
    static QStringList column(const char* sql)
    {
        const SQLite::Database store(AppDatabase::filePath().toStdString());
        QStringList cells;
        for (SQLite::Statement rows(store, sql); rows.executeStep();)
            cells.append(rows.getColumn(0).getText());
        return cells;
    }
};

} // namespace

TEST_F(StoreFaults, AFullDiskIsReportedAndWhatItRefusedComesLater)
{
    storeOneMessageAndQuit();
    launchSynced();
    {
        const FullDisk full;
        world.send(peer, chat, {"满"});
        ASSERT_TRUE(sees("本地数据读写失败: *磁盘空间*"));
    }
    // The disk has room again here. "满" is not sent a second time, so the client has to fetch it
    // itself for the final list, newest first, to hold it.
    world.send(peer, chat, {"空"});
    WAIT_FOR(contents(chat).contains("空"));
    open(chat);
    WAIT_FOR(contents(chat) == QStringList{"空", "满", "早"});
}

TEST_F(StoreFaults, AStartOnAFullDiskKeepsTheSessionAndTheStore)
{
    storeOneMessageAndQuit();
    {
        const FullDisk full;
        launch();
        ASSERT_TRUE(sees("本地数据读写失败: *磁盘空间*"));
        quit();
    }
    launch();
    waitUntilSynced();
    EXPECT_EQ(contents(chat), QStringList{"早"});
    // Lack of space must not be taken for damage, or a sound store would be replaced.
    EXPECT_FALSE(loggedLines().join(' ').contains("set aside"));
}

TEST_F(StoreFaults, ACorruptStoreIsReportedAndFilledAgain)
{
    storeOneMessageAndQuit();
    // From the header on, and then behind a sound first page.
    for (const int from : {0, 4096}) {
        SCOPED_TRACE(from);
        QFile file(AppDatabase::filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(from));
        // ReadWrite does not truncate, so the length stays: of 20480 bytes, the second round
        // overwrites 16384.
        file.write(QByteArray(file.size() - from, 'x'));
        file.close();
        launch();
        ASSERT_TRUE(sees("本地数据已损坏*"));
        // The server still has the message and refills the store, which also gives the second
        // round a sound file to damage.
        WAIT_FOR(session(chat).lastMessageContent == "早");
        quit();
    }
}

TEST_F(StoreFaults, AKilledClientKeepsAllThatItHadShown)
{
    // The child runs this same test body. It must branch off first, or it would act as a second
    // parent.
    if (const Json role = takeRole(); role.isObject())
        return chatUntilKilled(role);

    storeOneMessageAndQuit();
    QStringList shown;
    for (int run = 0; run < 5; ++run) {
        QProcess client;
        startOtherRun(client, {{"home", homeDir()}, {"prefix", QString("发%1-").arg(run)}});
        // Counts on from earlier runs: with 40 shown and a draw of 6, this run goes on to 61. The
        // list is never cleared, so later runs check the older messages again.
        const qsizetype enough = shown.size() + 15 + below(15);
        const auto hasShownEnough = [&] {
            while (client.canReadLine()) {
                const QString line = client.readLine().trimmed();
                if (line.startsWith(shownMark))
                    shown.append(line.section(' ', 1));
                // Only in answer, because the chat waits for a pause before it shows what is new.
                if (line.startsWith(QString(shownMark) + QString("发%1-").arg(run)))
                    for (int i = 0; i < 2; ++i)
                        world.send(peer, chat, {"收" + QString::number(server.nextId())});
            }
            return shown.size() >= enough;
        };
        ASSERT_TRUE(eventually(hasShownEnough, 2 * patience)) << "run " << run;
        QTimer::singleShot(below(20), &client, &QProcess::kill);
        WAIT_FOR(client.state() == QProcess::NotRunning);
        // Reads what the child printed between the last look and its death, since those messages
        // were shown too.
        hasShownEnough();

        EXPECT_EQ(column("PRAGMA integrity_check"), QStringList{"ok"});
        const QStringList stored = column("SELECT content FROM messages");
        for (const QString& text : std::as_const(shown))
            ASSERT_TRUE(stored.contains(text)) << text.toStdString();
    }
}

TEST_F(StoreFaults, AKilledProgramStartsSignedInWithAllThatItHadStored)
{
    // The program shares this test's data folder, and so the session that the test leaves there.
    qputenv("ONDREL_DATA_DIR", QString(homeDir() + "/data").toUtf8());
    storeOneMessageAndQuit();
    QStringList stored = column("SELECT content FROM messages");
    const auto start = [this](QProcess& program) {
        // Waits until the previous connection is gone, which would otherwise pass for the new
        // program's login.
        if (!eventually([this] { return !server.sockets().isOnline(me); }))
            return false;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_MESSAGE_PATTERN", "%{type}: %{message}");
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(ONDREL_BIN_DIR "/ondrel", QStringList());
        // Its socket logs in only with the session that it has found.
        return eventually([&] { return server.sockets().isOnline(me) || program.state() == QProcess::NotRunning; }) &&
               program.state() == QProcess::Running;
    };
    int pushed = 0;
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        QProcess program;
        ASSERT_TRUE(start(program)) << program.readAll().right(3000).toStdString();
        const QStringList found = column("SELECT content FROM messages");
        for (const QString& text : std::as_const(stored))
            ASSERT_TRUE(found.contains(text)) << text.toStdString();

        // It dies at some moment while the pushes come in.
        Timer pushes([&] {
            for (int i = below(3); i >= 0; --i)
                world.send(peer, chat, {QString("收%1").arg(++pushed)});
        });
        pushes.every(10ms);
        const QDeadlineTimer death(below(600));
        bool killed = false;
        const bool ended = eventually([&] {
            // The exchange kills once and records that the test did it. A program that ends by
            // itself earlier leaves killed false and fails the assertion below.
            if (death.hasExpired() && !std::exchange(killed, true))
                program.kill();
            return program.state() == QProcess::NotRunning;
        });
        pushes.stop();
        const QByteArray output = program.readAll();
        ASSERT_TRUE(ended && killed) << output.right(3000).toStdString();
        EXPECT_THAT(warningsIn(output), testing::IsEmpty());
        WAIT_FOR(!server.sockets().isOnline(me));

        EXPECT_EQ(column("PRAGMA integrity_check"), QStringList{"ok"});
        // The next run must find at least what the file holds now, after the kill.
        stored = column("SELECT content FROM messages");
    }

    // What it missed while it was dead, or was pushed to it as it died, is there once the chat has been read back.
    launchSynced();
    open(chat);
    QStringList missing;
    const auto holdsAll = [&] {
        const QStringList found = column("SELECT content FROM messages");
        missing.clear();
        for (const qint64 id : world.messageIds(chat))
            if (!found.contains(world.message(id).content))
                missing.append(world.message(id).content);
        // Each look that finds a gap makes the list read further back before the next look.
        if (!missing.isEmpty())
            list().nearOldest.publish();
        return missing.isEmpty();
    };
    EXPECT_TRUE(eventually(holdsAll)) << pushed << " pushed, missing " << missing.join(' ').toStdString();
}

} // namespace ondrel::test
