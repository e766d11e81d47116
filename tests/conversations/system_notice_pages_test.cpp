#include "core/database/app_database.h"
#include "core/database/session_store.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "devserver/world/world.h"
#include "services/account/account_providers.h"
#include "services/sync/sync_service.h"
#include "support/app_test.h"

namespace ondrel::test {
namespace {

class SystemNoticePages : public AppTest {
protected:
    void SetUp() override
    {
        launchSignedIn();
        WAIT_FOR(server.sockets().isOnline(devserver::demo::me) &&
                 server.requestCount("/message/system/loadOfflineMessage") > 0 && !SyncService::instance().isSyncing());
    }

    void notify(const QJsonObject& notice) { server.state<devserver::World>().notify(devserver::demo::me, notice); }

    static int unreadCount()
    {
        const auto session = await(db().read(store::getSession, currentUserId(), QString("system_notification")));
        return session ? session->unreadCount : 0;
    }
};

TEST_F(SystemNoticePages, OpeningMarksThemReadAndACardShowsTheWhole)
{
    routerProvider().push("/chat_system");
    ASSERT_TRUE(sees("暂无系统通知"));
    routerProvider().pop();

    const QString picture =
        devserver::publishPicture(server, "a.png", [] { return devserver::paintLandscape(1, {300, 100}); });
    notify({{"title", "旧通知"}, {"intro", "早先的"}});
    notify({{"title", "A&B #1+【新】"},
            {"intro", "摘要"},
            {"content", "<img src='/hidden.png'><p><strong>重要</strong>内容<img src='" + picture + "'></p>"}});
    WAIT_FOR(unreadCount() == 2);
    EXPECT_EQ(server.requestCount("/message/system/readed"), 0);
    routerProvider().push("/chat_system");
    WAIT_FOR(server.lastRequest("/message/system/readed").query["maxSeqNo"].integer() == 2);
    EXPECT_EQ(unreadCount(), 0);
    ASSERT_TRUE(sees("旧通知"));

    click("摘要");
    ASSERT_TRUE(sees("重要内容"));
    EXPECT_TRUE(isShown("A&B #1+[新]"));
    WAIT_FOR(find("查看图片").area.height() == 100);
    click("查看图片");
    ASSERT_TRUE(sees("1/1"));
}

} // namespace
} // namespace ondrel::test
