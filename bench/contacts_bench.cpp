#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "features/contacts/contacts_list.h"
#include "paint_watch.h"
#include "report.h"
#include "services/account/account_providers.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

class Contacts : public WorldTest {
protected:
    Contacts() { world.send(peer, chat, {"在吗"}); }

    /// Signs `user` in once, so that a restart synchronises only changes, and stores `count` friends for them.
    void prepare(devserver::UserId user, int count)
    {
        storeSession(server, user);
        launchSynced();
        QJsonArray friends;
        for (int n = 1; n <= count; ++n)
            friends.append(QJsonObject{{"friendId", 40'000 + n}, {"nickname", QString("好友%1").arg(n)}});
        await(db().write(store::saveFriendsFromJsonBatch, currentUserId(), Json(friends), std::nullopt));
        quit();
    }

    /// From the click on the tab to its painted friends, in a window started afresh.
    double openMs(devserver::UserId user)
    {
        storeSession(server, user);
        launch();
        const QPoint tab = find("翎友").area.center();
        // Not while the start's synchronisation keeps the store busy, as for opening a chat.
        waitUntilSynced();
        settle();
        QElapsedTimer clock;
        std::optional<double> took;
        const PaintWatch<ContactsList> watch(
            [](const ContactsList& list) {
                return list.isVisible() && std::ranges::any_of(list.items(), [](const ContactsRow& row) {
                           return row.kind == ContactsRow::Kind::Person;
                       });
            },
            [&] { took = elapsedMs(clock); });
        clock.start();
        clickAt(tab);
        EXPECT_TRUE(eventually([&] { return took.has_value(); }));
        waitUntilSynced();
        quit();
        return took.value_or(0);
    }
};

TEST_F(Contacts, OpenContacts)
{
    const devserver::UserId many = me, few = peer;
    prepare(many, sized(5'000, 200));
    prepare(few, 100);
    // The first opening of a run pays for fonts and pictures, whatever its size.
    openMs(few);
    QList<double> large, small;
    for (int round = 0; round < sized(5, 1); ++round) {
        large += openMs(many);
        small += openMs(few);
    }
    reportRatio("open_contacts", 1.25, median(large), median(small), "ms");
}

} // namespace
} // namespace ondrel::test
