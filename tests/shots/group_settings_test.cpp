/*
 * Takes pictures of a group's settings as a member sees them and as someone outside does. The
 * outside test makes its own groups on the server, with the signed-in user in neither, and then
 * goes from joining to loading to a refused request by changing the faults between pages.
 */
#include "devserver/demo/demo.h"
#include "devserver/world/world.h"
#include "shared/providers/shell_providers.h"
#include "shots/shots.h"

namespace ondrel::test {

namespace {

using namespace devserver::demo;

/// The settings of a group where the layout puts them: in the chat's drawer, or over the chat.
void openGroupSettings(qint64 groupId)
{
    // A group's chat id is its number behind a prefix: 20001 gives group_20001.
    const QString chat = "group_" + QString::number(groupId);
    if (ResponsiveUtil::isDesktop()) {
        selectedSessionIdProvider().set(chat);
        click("更多");
    } else {
        routerProvider().push(Path("/chat").with("id", chat));
        click("更多");
    }
}

} // namespace

TEST_P(Shots, GroupSettings)
{
    launchSignedIn(GetParam());
    openGroupSettings(hikersGroup);
    ASSERT_TRUE(sees("群聊设置") && sees("周末爬山小分队") && sees("ID: 888666") && sees("苏晚晴"));
    ASSERT_TRUE(sees("装备清单*")) << "the pinned notice";
    shot("group-settings");
    click("群升级");
    ASSERT_TRUE(sees("钻石会员群 (3000人)"));
    shot("group-upgrade");
}

TEST_P(Shots, GroupSettingsOutside)
{
    devserver::World& world = server.state<devserver::World>();
    devserver::Group& outside = world.createGroup("摄影爱好者", su, {chen});
    // Without this the group might not ask for a message on joining, which the form below shows.
    outside.fields["isApply"] = true;
    launchSignedIn(GetParam());
    routerProvider().push(Path("/group_settings").with("groupId", outside.id));
    ASSERT_TRUE(sees("加入群聊"));
    shot("group-settings-outside");
    click("加入群聊");
    ASSERT_TRUE(sees("加群验证消息"));
    shot("group-join-form");

    // Nothing is known of this one yet.
    devserver::Group& unknown = world.createGroup("城市骑行", su, {chen});
    server.faults().stall("/group/find");
    server.faults().stall("/group/members");
    routerProvider().push(Path("/group_settings").with("groupId", unknown.id));
    // Waits until the page's request for members is held, so the picture can't be taken before
    // loading has begun.
    WAIT_FOR(server.faults().stalledCount("/group/members") == 1);
    shot("group-settings-loading");
    // Removes the stalls first, so that the next requests are refused rather than held.
    server.faults().clear();
    server.faults().fail("/group/find", "网络不可用");
    server.faults().fail("/group/members", "网络不可用");
    // Another id than before, so nothing loaded for the earlier page can stand in for the refusal.
    routerProvider().push(Path("/group_settings").with("groupId", unknown.id + 1000));
    // The refusal, over the page's fallbacks.
    ASSERT_TRUE(sees("网络不可用") && sees("暂无群公告"));
    shot("group-settings-error");
}

} // namespace ondrel::test
