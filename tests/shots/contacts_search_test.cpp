/*
 * Takes pictures of the global search, the search within one chat and the system announcements.
 * Both searches first wait until the local database holds the rows they look for, as the data
 * arrives some time after sign-in and a page opened earlier could come up empty.
 */
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/message_store.h"
#include "devserver/world/world.h"
#include "services/account/account_providers.h"
#include "shots/shots.h"

namespace ondrel::test {

namespace {

// Gives the chat id of the first group with exactly this name, or an empty string if there is
// none. Callers check for that, as an empty id would open the search without a chat.
QString chatOfGroup(devserver::Server& server, const QString& name)
{
    for (const auto& [id, group] : server.state<devserver::World>().groups())
        if (group.fields["name"].toString() == name)
            return devserver::World::chatOf(group);
    return {};
}

} // namespace

TEST_P(Shots, GlobalSearch)
{
    launchSignedIn(GetParam());
    WAIT_FOR(!await(db().read(store::searchFriendsByKeyword, currentUserId(), QString("高"))).isEmpty());
    routerProvider().push(Path("/global_search").with("keyword", "高"));
    ASSERT_TRUE(sees("高老师"));
    shot("global-search");
    fill("搜索", "没有这个人");
    ASSERT_TRUE(sees("没有找到相关结果"));
    shot("global-search-empty");
}

TEST_P(Shots, ChatHistorySearch)
{
    launchSignedIn(GetParam());
    const QString chat = chatOfGroup(server, "产品设计组");
    ASSERT_FALSE(chat.isEmpty());
    // Polls the database until the chat's three file messages are stored. If the demo data gains
    // or loses a file there, this count must follow.
    WAIT_FOR(await(db().read(store::searchSessionMessagesByType, currentUserId(), chat, QStringList{"file"},
                             QList<qint64>{2}))
                 .size() == 3);
    routerProvider().push(Path("/search_chat_history").with("sessionId", chat));
    ASSERT_TRUE(sees("快速搜索群聊内容"));
    type("设计");
    ASSERT_TRUE(sees("新版的设计稿已经更新，大家有空看一下"));
    shot("history-search");
    click("图片与视频");
    ASSERT_TRUE(sees("[视频]"));
    shot("history-search-media");
    click("文件");
    ASSERT_TRUE(sees("[文件] 评审纪要.txt"));
    shot("history-search-files");
}

TEST_P(Shots, SystemAnnouncements)
{
    launchSignedIn(GetParam());
    routerProvider().push("/system_announcement");
    ASSERT_TRUE(sees("端午节快乐"));
    shot("system-announcements");
}

} // namespace ondrel::test
