/*
 * Measures how long the UI thread stalls while someone searches the payee list of a large group.
 * The members go straight into the client's database, the picker is opened through its route, and
 * a search is typed and deleted one key at a time. Waiting for the exact row count after typing
 * and again after deleting proves that the search really ran before its figure is reported.
 */
#include "core/database/app_database.h"
#include "core/database/group_member_store.h"
#include "features/transfer/send/transfer_member_picker.h"
#include "report.h"
#include "services/account/account_providers.h"
#include "shared/kit/layout.h"
#include "shared/navigation/router.h"
#include "stall_meter.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

class PayeePicker : public WorldTest {};

TEST_F(PayeePicker, SearchAGroupOfThousands)
{
    const int many = sized(5'000, 300);
    launchSynced(narrowWindow);
    const QString owner = currentUserId(), groupId = "70001";
    QList<GroupMemberEntity> rows;
    for (int n = 0; n < many; ++n)
        rows.append({.userId = owner,
                     .groupId = groupId,
                     .memberUserId = n == 0 ? owner : QString::number(50'000 + n),
                     .showNickName = "成员" + QString::number(n),
                     .version = n + 1});
    await(db().write(store::saveGroupMembers, rows));
    routerProvider().push("/send_transfer", Json(QJsonObject{{"isGroup", true}, {"targetId", groupId}}));
    click("收款人");
    const auto list = [] { return descendantsOf<PayeeList>(mainWindow()).value(0); };
    WAIT_FOR(list() && list()->items().size() == many - 1);
    click("搜索群成员");
    settle();

    // Each key searches every member and paints the rows that match.
    const StallMeter meter;
    // A turn of the event loop after each key ends the meter's stretch, so keys are not added
    // together.
    for (const QChar letter : QString("成员12")) {
        type(letter);
        processEvents();
    }
    int matches = 0;
    // Starts at 1 because member 0 is the user, whom the list leaves out. With 300 members, 12 and
    // 120 to 129 match, which makes 11.
    for (int n = 1; n < many; ++n)
        matches += QString::number(n).startsWith(u"12");
    WAIT_FOR(list()->items().size() == matches);
    for (int n = 0; n < 4; ++n) {
        press(Qt::Key_Backspace);
        processEvents();
    }
    WAIT_FOR(list()->items().size() == many - 1);
    settle();
    report({"payee_picker_search", meter.longestMs() / frameMs, 3, "frames",
            QString::asprintf("%.1f ms over %d members", meter.longestMs(), many)});
}

} // namespace
} // namespace ondrel::test
