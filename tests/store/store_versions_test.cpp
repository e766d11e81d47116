/*
 * Plants store files as another program or an earlier run could have left them, opens them, and
 * checks the version, schema and rows that result. Two tests build their files with
 * `plantReleasedStore`, one writes a foreign version through SQLite directly, and one damages a
 * store that it filled itself. The tests that go through the shared `db()` work on the one file at
 * `AppDatabase::filePath()`, so they prepare that file only while the store is closed. The test of
 * the steps uses a separate file for each case.
 */
#include "core/database/db.h"
#include "store/store_files.h"

namespace ondrel::test {

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Sorted by the id's text, so that a test can compare the whole list in a fixed order.
QStringList messageIds(Db& db)
{
    return db.column<QString>("SELECT message_id FROM messages ORDER BY message_id");
}

TEST(StoreVersions, AStoreOfTheFirstReleaseOpensWithTheCurrentSchemaAndAllItHeld)
{
    plantReleasedStore(AppDatabase::filePath(), R"(
        INSERT INTO messages (user_id, message_id, session_id, type, content, is_self, status, seq_no)
            VALUES ('1', 'temp_1', 'p2p_1_2', 'text', '没发出去', 1, 2, NULL), ('1', '40', 'p2p_1_2', 'text', '到了', 0, 1, 3);
        INSERT INTO deleted_messages (user_id, message_id, deleted_time) VALUES ('1', '41', 5);
        INSERT INTO friends (user_id, friend_id, nickname) VALUES ('1', '2', '乙');
    )");
    await(db().read([](Db& db) {
        // As text, "40" sorts before "temp_1", so rows[0] is the received message and rows[1] the
        // one that was not sent.
        const QList<MessageEntity> rows = db.select<MessageEntity>("true ORDER BY message_id");
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(std::tuple(rows[1].messageId, rows[1].content, rows[1].status, rows[1].isSelf),
                  std::tuple("temp_1", "没发出去", MessageStatus::failed, true));
        EXPECT_EQ(rows[0].seqNo, 3);
        EXPECT_EQ(db.select<DeletedMessageEntity>("true").value(0).messageId, "41");
        EXPECT_EQ(db.select<FriendEntity>("true").value(0).nickname, "乙");
        EXPECT_EQ(db.value<int>("PRAGMA user_version"), schemaVersion);
    }));

    // A store created from nothing is the yardstick: the one carried forward from the first
    // release must end with the same schema, not merely with a readable one.
    const QString fresh = homeDir() + "/fresh.db";
    Db(fresh).adoptSchema();
    EXPECT_EQ(schemaOf(AppDatabase::filePath()), schemaOf(fresh));
}

TEST(StoreVersions, StepsTakeAStoreFromItsOwnVersionOnAllOrNone)
{
    // The versions count from `firstReleasedVersion`, so these steps stay the next two whatever
    // steps the application really has. The second needs the first, since its index is on the
    // column added there.
    const std::vector<SchemaStep> steps{
        {firstReleasedVersion + 1, "ALTER TABLE users ADD COLUMN note TEXT"},
        {firstReleasedVersion + 2, "CREATE INDEX idx_users_note ON users (note)"},
    };
    // `version` and `hasNote` are what is expected afterwards. `hasNote` stands for the column and
    // its index together, as no case may end with just one of them.
    const struct {
        const char* what;
        QString before;
        std::vector<SchemaStep> steps;
        int version;
        bool hasNote;
    } cases[] = {
        {"from the first release", "", steps, firstReleasedVersion + 2, true},
        // Running the first step again would fail on its column.
        {"from the middle",
         QString("ALTER TABLE users ADD COLUMN note TEXT; PRAGMA user_version = %1").arg(firstReleasedVersion + 1),
         steps, firstReleasedVersion + 2, true},
        {"with a step that fails",
         "",
         {steps[0], {firstReleasedVersion + 2, "CREATE INDEX idx_x ON nowhere (x)"}},
         firstReleasedVersion,
         false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const QString path = homeDir() + "/" + each.what + ".db";
        plantReleasedStore(path, each.before);
        Db store(path);
        // Only the failing case ends at the first version, so that value also tells which case has
        // to throw. There the first step adds the column, the second names a table that does not
        // exist, and the checks below want version and column both back where they began.
        if (each.version == firstReleasedVersion)
            EXPECT_THROW(store.adoptSchema(each.steps), SQLite::Exception);
        else
            store.adoptSchema(each.steps);
        EXPECT_EQ(store.value<int>("PRAGMA user_version"), each.version);
        // Counts 1 when the column exists and 0 when it does not, which compares directly with the
        // flag as an int.
        EXPECT_EQ(store.value<int>("SELECT count(*) FROM pragma_table_info('users') WHERE name = 'note'"),
                  int(each.hasNote));
        EXPECT_EQ(store.value<int>("SELECT count(*) FROM sqlite_schema WHERE name = 'idx_users_note'"),
                  int(each.hasNote));
    }
}

TEST(StoreVersions, AStoreOfAnotherVersionIsKeptAsItIsAndAStoreBesideItServes)
{
    await(db().deleteFiles()); // Closed, until the file is there.
    const QObject owner;
    QList<bool> heard;
    db().events().otherVersion.listen(&owner, [&](bool newer) { heard.append(newer); });
    // Neither version is this program's own; the listener must hear true for the one above
    // `schemaVersion` and false for 7.
    const struct {
        int version;
        bool isNewer;
    } cases[] = {{schemaVersion + 1, true}, {7, false}};
    for (const auto& [version, isNewer] : cases) {
        SCOPED_TRACE(version);
        // As that program leaves it: in the write-ahead log's mode, with a table that this one does not know.
        QDir().mkpath(QFileInfo(AppDatabase::filePath()).absolutePath());
        // The connection is a temporary and closes at the end of the statement. As the last one to
        // the file, it brings the write-ahead log back into the main file, so the bytes read next
        // hold the table and its row.
        SQLite::Database(AppDatabase::filePath().toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
            .exec("PRAGMA journal_mode = WAL; CREATE TABLE later (x); INSERT INTO later VALUES ('kept');"
                  "PRAGMA user_version = " +
                  std::to_string(version));
        const QByteArray before = bytesOf(AppDatabase::filePath());

        // Each run adds one row, with key "0" and then "1". The count of 2 after a third opening
        // shows that the same store beside the kept file is found again, where a new one for each
        // run would hold one row at most.
        for (int run = 0; run < 2; ++run) {
            await(db().open());
            await(db().write(
                [run](Db& db) { db.insert(GeneralCacheEntity{.userId = "1", .cacheKey = QString::number(run)}); }));
            await(db().close());
        }
        await(db().open());
        EXPECT_EQ(await(db().read([](Db& db) { return db.value<int>("SELECT count(*) FROM general_caches"); })), 2);
        await(db().close());
        // Three openings, but one event: later ones find the store beside it already there.
        EXPECT_EQ(heard, QList{isNewer}) << "once, for the new store beside it";
        EXPECT_TRUE(bytesOf(AppDatabase::filePath()) == before);

        // Must take the kept file and the store beside it alike, or the next version would start
        // with leftovers. The list is emptied for the same reason.
        await(db().deleteFiles());
        EXPECT_THAT(QFileInfo(AppDatabase::filePath()).dir().entryList(QDir::Files), testing::IsEmpty());
        heard.clear();
    }
}

TEST(StoreVersions, ADamagedStoreCarriesOverWhatNoSynchronisationGivesBack)
{
    await(db().write([](Db& db) {
        const auto message = [&](const QString& id, const QString& session, bool isSelf, int status) {
            db.insert(MessageEntity{
                .userId = "1", .messageId = id, .sessionId = session, .isSelf = isSelf, .status = status});
        };
        // Message 2 has the same status as temp_uploading but is not expected to survive, so the
        // status alone does not decide what is carried over.
        message("1", "p2p_1_2", true, MessageStatus::sent);
        message("2", "p2p_1_2", false, MessageStatus::uploading);
        message("3", "p2p_1_2", false, MessageStatus::recalled);
        message("temp_sending", "p2p_1_3", true, MessageStatus::sending);
        message("temp_uploading", "p2p_1_3", true, MessageStatus::uploading);
        message("temp_failed", "p2p_1_4", true, MessageStatus::failed);
        message("temp_sticker", "p2p_1_4", true, MessageStatus::stickerFailed);
        db.insert(DeletedMessageEntity{.userId = "1", .messageId = "9", .deletedTime = 5});
        // Session 2 has only messages that are left behind and no clear time, so it goes. Sessions
        // 3 and 4 stay with their unsent messages, and session 5 has no message at all but stays
        // for its clear time of 7.
        for (const char* session : {"p2p_1_2", "p2p_1_3", "p2p_1_4", "p2p_1_5"})
            db.insert(SessionEntity{
                .userId = "1", .sessionId = session, .clearTimestamp = QString(session).endsWith('5') ? 7 : 0});
        db.insert(GeneralCacheEntity{.userId = "1", .cacheKey = "lost"});
    }));
    await(db().close());
    damageTable("general_caches");

    const QObject owner;
    QStringList aside;
    db().events().setAside.listen(&owner, [&](const QString& path) { aside.append(path); });
    await(db().open());
    // This read meets the damaged table and fails; the reads after it are served by the
    // replacement.
    EXPECT_FALSE(await(succeeds(db().read([](Db& db) { return db.select<GeneralCacheEntity>("true"); }))));
    await(db().read([](Db& db) {
        EXPECT_THAT(messageIds(db), ElementsAre("temp_failed", "temp_sending", "temp_sticker", "temp_uploading"));
        EXPECT_THAT(db.column<QString>("SELECT message_id FROM deleted_messages"), ElementsAre("9"));
        // Id and clear time are joined into one text, such as "p2p_1_5 7", to check both in one
        // column. The query sets no order, hence the unordered match.
        EXPECT_THAT(db.column<QString>("SELECT session_id || ' ' || clear_timestamp FROM sessions"),
                    UnorderedElementsAre("p2p_1_3 0", "p2p_1_4 0", "p2p_1_5 7"));
        EXPECT_THAT(db.select<GeneralCacheEntity>("true"), testing::IsEmpty());
    }));
    // Stops the test here if nothing was reported, before aside[0] is read from an empty list.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(QFile::exists(aside[0]));
}

} // namespace

} // namespace ondrel::test
