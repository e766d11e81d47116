/*
 * Times writes to the message store in two ways: a batch against row-by-row inserts, and single
 * incoming messages in a large store against a small one. Both tests time their jobs through
 * writeMs and report a ratio of medians, so that the speed of the machine largely cancels out.
 */
#include "core/database/app_database.h"
#include "core/database/db.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "history.h"
#include "report.h"
#include "support/test.h"

namespace ondrel::test {
namespace {

/// With its commit.
double writeMs(const std::function<void(Db&)>& job)
{
    QElapsedTimer clock;
    clock.start();
    await(db().write(job));
    return elapsedMs(clock);
}

int storedCount()
{
    return await(db().read([](Db& db) { return db.value<int>("SELECT count(*) FROM messages").value(); }));
}

TEST(Store, Batch)
{
    const QList<MessageEntity> messages = History().make(20'001, sized(50'000, 200));
    const auto intoEmptyStore = [&](const std::function<void(Db&)>& job) {
        // A new database for each run, made before the clock starts, so that no run finds rows of
        // the one before.
        await(db().deleteFiles());
        await(db().open());
        const double took = writeMs(job);
        EXPECT_EQ(storedCount(), messages.size());
        return took;
    };
    QList<double> saved, inserted;
    for (int run = 0; run < sized(5, 1); ++run) {
        saved += intoEmptyStore([&](Db& db) { store::saveMessages(db, messages, {}); });
        inserted += intoEmptyStore([&](Db& db) {
            for (const MessageEntity& message : messages)
                db.insert(message);
        });
    }
    reportRatio("store_batch", 3, median(saved), median(inserted), "ms");
}

TEST(Store, Growth)
{
    constexpr int chats = 10, firstPeer = 20'001;
    History history;
    const auto incomingMs = [&](int stored) {
        // Counts what is there already, including the rows that the samples of an earlier call
        // left. From an empty store, 1'000 gives each of the 10 chats 100; the division rounds
        // down.
        const int missing = stored - storedCount();
        for (int chat = 0; chat < chats; ++chat)
            history.store(firstPeer + chat, missing / chats);
        await(db().checkpoint());
        QList<double> samples;
        for (int index = 0; index < sized(300, 10); ++index) {
            MessageEntity message = history.make(firstPeer + index % chats, 1).first();
            // Own messages are skipped, so the median can rest on fewer samples than there are
            // rounds.
            if (message.isSelf)
                continue;
            message.isRead = false;
            samples += writeMs([&](Db& db) {
                store::saveMessage(db, message);
                store::updateSessionOnMessage(db, message.userId, message.sessionId, message, 1);
            });
        }
        return median(samples);
    };
    // Measured first, since the same store only grows.
    const double few = incomingMs(sized(1'000, 20));
    reportRatio("store_growth", 1.5, incomingMs(sized(1'000'000, 200)), few, "ms");
}

} // namespace
} // namespace ondrel::test
