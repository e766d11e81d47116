/*
 * Drives the store through the shared db() object: a test queues jobs with write() or read(), and
 * await() blocks until the job's result or exception is back. The row counts start from zero, so a
 * test depends on finding an empty store. Listeners and watches are bound to a QObject and report
 * into local variables, which are compared once the jobs have finished.
 */
#include "core/database/app_database.h"
#include "core/database/db.h"
#include "support/test.h"

#include <QDir>

namespace ondrel {
namespace {

using test::await;

void putCache(Db& db, const QString& key)
{
    // The owner is fixed to "1", the same value that the owner-scoped remove in the list test
    // passes as parameter 1.
    db.upsert(GeneralCacheEntity{.userId = "1", .cacheKey = key});
}

int countCaches(Db& db)
{
    return db.value<int>("SELECT count(*) FROM general_caches").value_or(0);
}

TEST(AppDatabase, UpsertKeepsAbsentOptionalsAndReplaceDoesNot)
{
    await(db().write([](Db& db) {
        // The nickname begins with a NUL character, so text cut at the first NUL on its way in or
        // out would lose the rest.
        db.insert(UserEntity{.userId = "7", .nickname = QString(QChar(0)) + "丙", .remark = "同事", .gender = 1});
        UserEntity user = db.first<UserEntity>("user_id = ?", "7").value();
        EXPECT_TRUE(user.nickname.endsWith("丙"));
        EXPECT_LT(qAbs(user.updatedAt - QDateTime::currentSecsSinceEpoch()), 600);

        // The absent optional remark keeps "同事", while the plain nickname is overwritten with its
        // default empty string. Gender 0 is a given value and replaces 1.
        db.upsert(UserEntity{.id = user.id, .userId = "7", .gender = 0});
        user = db.first<UserEntity>("user_id = ?", "7").value();
        EXPECT_EQ(std::tuple(user.nickname, user.remark, user.gender), std::tuple("", "同事", 0));

        db.replace(UserEntity{.userId = "7"});
        EXPECT_EQ(db.select<UserEntity>("true").size(), 1);
        EXPECT_EQ(db.first<UserEntity>("true").value().remark, std::nullopt);

        // Raw SQL names two columns only, so isAllowInvite has to come from the column's default
        // and not from the entity's.
        db.run("INSERT INTO group_summaries (user_id, group_id) VALUES ('1', '2')");
        EXPECT_TRUE(db.first<GroupSummaryEntity>("true").value().isAllowInvite);
    }));
}

TEST(AppDatabase, ListsOfAnyLengthAndLiteralPatterns)
{
    await(db().write([](Db& db) {
        // With active wildcards "a_b" would also match "a%b", "a\b" and "axb", giving four rows
        // where one is expected.
        QStringList keys{"a%b", "a_b", "a\\b", "axb"};
        for (const QString& key : keys)
            putCache(db, key);
        for (const QString& key : keys)
            EXPECT_EQ(db.select<GeneralCacheEntity>("cache_key" + sql::like(1), sql::containing(key)).size(), 1);
        // Adds 299,996 null strings, which match no row. A placeholder for each entry would exceed
        // SQLite's default limit, so the list travels as parameter 2 alone.
        keys.resize(300'000);
        EXPECT_EQ(db.remove<GeneralCacheEntity>(sql::ownerOnly + " AND cache_key" + sql::inList(2), "1", keys), 4);
    }));
}

TEST(AppDatabase, AFailedJobLeavesNoTrace)
{
    const QObject owner;
    QStringList heard;
    db().events().packetClaimed.listen(&owner, [&](const QString& id) { heard.append(id); });
    // The row and the announcement both come before the throw, so both have to be undone.
    const auto failing = [](Db& db) {
        putCache(db, "lost");
        db.announce(&StoreEvents::packetClaimed, "lost");
        throw Error("no");
    };
    EXPECT_THROW(await(db().write(failing)), Error);
    EXPECT_THROW(await(db().read(putCache, "read")), std::logic_error);
    await(db().write([=](Db& db) {
        putCache(db, "kept");
        db.announce(&StoreEvents::packetClaimed, "kept");
        // The error is caught inside the outer job, which still commits "kept"; only the inner
        // transaction's row and announcement are dropped.
        EXPECT_THROW(db.transaction([&] { failing(db); }), Error);
    }));
    EXPECT_EQ(await(db().read(countCaches)), 1);
    EXPECT_EQ(heard, QStringList{"kept"});
}

TEST(AppDatabase, AFullDiskIsAnErrorAndChangesNothing)
{
    const QObject owner;
    bool reported = false;
    db().events().failed.listen(&owner, [&] { reported = true; });
    // The limit belongs to the connection and is not stored in the file, so it must be set on the
    // one that the writes below use.
    await(db().read([](Db& db) { db.value<int>("PRAGMA max_page_count = 100"); }));
    const auto tooMuch = [](Db& db) {
        putCache(db, "before");
        // SQLite may roll back the whole transaction by itself when space runs out. A job that
        // swallows the error and carries on must still end as failed, without "before" being
        // stored.
        EXPECT_ANY_THROW(putCache(db, QString(1'000'000, 'x')));
        db.run("INSERT INTO general_caches (cache_key) VALUES (?)", QString(1'000'000, 'x'));
    };
    EXPECT_THROW(await(db().write(tooMuch)), Error);
    EXPECT_TRUE(reported);
    await(db().write(putCache, "after"));
    EXPECT_EQ(await(db().read(countCaches)), 1);
}

TEST(AppDatabase, PagesFreedFromTheCacheAreReadAgain)
{
    await(db().write(putCache, "kept"));
    await(db().releaseCache());
    EXPECT_EQ(await(db().read(countCaches)), 1);
    await(db().close());
    await(db().releaseCache());
    await(db().open());
    EXPECT_EQ(await(db().read(countCaches)), 1);
}

TEST(AppDatabase, AWatchFollowsCommitsToItsTables)
{
    auto owner = std::make_unique<QObject>();
    QList<int> seen;
    db().watch(owner.get(), Table::GeneralCaches, countCaches, [&](int count) { seen.append(count); });
    // Awaits two reads in turn, so that a query queued behind the first has run before the second
    // returns.
    const auto settle = [] {
        for (int round = 0; round < 2; ++round)
            await(db().read(countCaches));
    };
    await(db().write([](Db& db) {
        putCache(db, "a");
        putCache(db, "b");
    }));
    await(db().write([](Db& db) { db.insert(UserEntity{}); }));
    await(succeeds(db().write([](Db& db) {
        putCache(db, "c");
        throw Error("no");
    })));
    settle();
    // Two puts in one job give one call with 2. The write to another table and the failed job give
    // none.
    EXPECT_EQ(seen, (QList{0, 2}));

    // These writes are not awaited, and their fifty commits end in a single further call: 2 + 50 =
    // 52.
    for (int i = 0; i < 50; ++i)
        db().write(putCache, QString::number(i));
    settle();
    EXPECT_EQ(seen, (QList{0, 2, 52}));

    await(db().write(putCache, "late"));
    // Taken without settling, so a call for "late" may still be under way when the owner goes; it
    // must not arrive afterwards.
    const qsizetype calls = seen.size();
    owner.reset();
    await(db().write(putCache, "later"));
    settle();
    EXPECT_EQ(seen.size(), calls);
}

void overwrite(qint64 offset)
{
    // The store must be closed before this. The file keeps its size, and what lies before the
    // offset stays intact.
    QFile file(AppDatabase::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(offset));
    file.write(QByteArray(file.size() - offset, 'x'));
}

TEST(AppDatabase, AnUnusableFileIsSetAside)
{
    const std::function<void()> damages[] = {
        [] { overwrite(0); },
        [] { overwrite(QFileInfo(AppDatabase::filePath()).size() / 2); },
    };
    const QObject owner;
    QStringList aside;
    db().events().setAside.listen(&owner, [&](const QString& path) { aside.append(path); });
    for (const auto& damage : damages) {
        await(db().write(putCache, "old"));
        await(db().close());
        damage();
        await(db().open());
        // Either outcome is accepted here, hence succeeds(): after the first damage the store is
        // already new, after the second this read may be what meets the bad pages.
        await(succeeds(db().read(countCaches))); // Damage deep in the file shows only when it is read.
        EXPECT_EQ(await(db().read(countCaches)), 0);
    }
    EXPECT_THAT(aside,
                testing::AllOf(testing::SizeIs(2),
                               testing::Each(testing::Truly([](const QString& path) { return QFile::exists(path); }))));

    await(db().checkpoint());
    await(db().deleteFiles());
    EXPECT_THROW(await(db().write(putCache, "late")), Error);
    EXPECT_THAT(QFileInfo(AppDatabase::filePath()).dir().entryList(QDir::Files), testing::IsEmpty());
}

} // namespace
} // namespace ondrel
