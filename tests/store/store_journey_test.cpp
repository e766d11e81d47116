/*
 * Runs the whole program over store files in a difficult state: one written by the first release,
 * one marked as newer and one damaged. Each test prepares the file while the program is not
 * running, launches it and compares what the chat shows with what the server and the old file
 * held. Unsent messages and local deletions matter most, because the server cannot give them back.
 */
#include "chat/chat_test.h"
#include "core/database/schema.h"
#include "store/store_files.h"

namespace ondrel::test {

namespace {

using testing::ElementsAre;

class StoreJourney : public ChatTest {
protected:
    /// What the chat shows of these texts.
    static QStringList shown(const QStringList& texts)
    {
        QStringList found;
        // A text that is absent is left out, so the size of the result tells how many are on
        // screen.
        for (const QString& text : texts)
            if (!inChat(text).isNull())
                found.append(text);
        return found;
    }
};

} // namespace

TEST_F(StoreJourney, AStoreOfTheFirstReleaseKeepsItsFailedMessageAndItsLocalDeletion)
{
    world.send(peer, chat, {"留着", 0, {}, nowMs() - 2000});
    const qint64 deleted = world.send(peer, chat, {"删了", 0, {}, nowMs() - 1000}).id;
    // Planted before the launch: a message with status 2 and a deletion that names the server's id
    // for 删了, which the sync would otherwise bring back.
    plantReleasedStore(
        AppDatabase::filePath(),
        QString("INSERT INTO messages (user_id, message_id, session_id, send_id, recv_id, type, content, "
                "timestamp, is_read, is_self, status, message_type) VALUES "
                "('%1', 'temp_1', '%2', '%1', '%3', 'text', '没发出去', %4, 1, 1, 2, 0);"
                "INSERT INTO deleted_messages (user_id, message_id, deleted_time) VALUES ('%1', '%5', %4);")
            .arg(me)
            .arg(chat)
            .arg(peer)
            .arg(nowMs())
            .arg(deleted));
    launchSynced();
    open(chat);
    WAIT_FOR(shown({"留着", "没发出去"}).size() == 2);
    EXPECT_THAT(contents(chat), ElementsAre("没发出去", "留着"));
    EXPECT_THAT(shown({"删了"}), testing::IsEmpty());
    click("发送失败");
    ASSERT_TRUE(sees("重发"));
}

TEST_F(StoreJourney, AStoreOfANewerVersionIsKeptAsItIsWhileTheProgramWorksBesideIt)
{
    launchSynced();
    world.send(peer, chat, {"早"});
    WAIT_FOR(contents(chat).contains("早"));
    quit();
    // One above schemaVersion is enough to make the file count as newer.
    SQLite::Database(AppDatabase::filePath().toStdString(), SQLite::OPEN_READWRITE)
        .exec("PRAGMA user_version = " + std::to_string(schemaVersion + 1));
    const QByteArray newer = bytesOf(AppDatabase::filePath());

    launch();
    ASSERT_TRUE(sees("本地数据来自更新的版本*"));
    waitUntilSynced();
    world.send(peer, chat, {"晚"});
    WAIT_FOR(contents(chat) == QStringList({"晚", "早"}));
    quit();
    EXPECT_TRUE(bytesOf(AppDatabase::filePath()) == newer);
    // The newer file stays identical byte for byte; what arrives meanwhile goes into a second file
    // named after this program's own schema version.
    EXPECT_THAT(QDir(QFileInfo(AppDatabase::filePath()).path()).entryList({"app.db*"}),
                ElementsAre("app.db", "app.db.v" + QString::number(schemaVersion)));
}

TEST_F(StoreJourney, ADamagedStoreKeepsItsUnsentMessagesAndLocalDeletions)
{
    launchSynced();
    world.send(peer, chat, {"留着"});
    world.send(peer, chat, {"删了"});
    open(chat);
    choose("删了", "删除");
    ASSERT_TRUE(sees("消息已删除"));
    server.faults().fail("/message/send", "发不出去");
    say("没发出去");
    ASSERT_TRUE(sees("发送失败: 发不出去"));
    server.faults().clear();
    quit();

    // Only users is damaged, so the unsent message and the deletion can still be read from their
    // own tables. The file is overwritten directly, hence the quit before it.
    damageTable("users");
    launch();
    ASSERT_TRUE(sees("本地数据已损坏*"));
    waitUntilSynced();
    open(chat);
    WAIT_FOR(shown({"留着", "没发出去"}).size() == 2);
    EXPECT_THAT(contents(chat), ElementsAre("没发出去", "留着"));
    EXPECT_THAT(shown({"删了"}), testing::IsEmpty());
    EXPECT_EQ(messages(chat).first().status, MessageStatus::failed);
}

} // namespace ondrel::test
