#include "core/common/clock.h"
#include "devserver/demo/demo.h"
#include "devserver/posters.h"
#include "services/contacts/contacts_provider.h"
#include "services/moments/orbiel_cache.h"
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, MomentsFeed)
{
    server.state<devserver::Posters>().add(devserver::demo::xu, "湖边的一段小视频", {}, nowMs(),
                                           devserver::demo::publishSample(server, "clip.mp4"));
    launchSignedIn(GetParam());
    // The feed shows friends' moments once the friends are known.
    const auto knows = [](devserver::UserId id) {
        return std::ranges::any_of(friendsStreamProvider().get().get(),
                                   [&](const FriendEntity& row) { return row.friendId == QString::number(id); });
    };
    WAIT_FOR(knows(devserver::demo::su) && knows(devserver::demo::gao) && knows(devserver::demo::shen));
    routerProvider().push("/orbiel");
    ASSERT_TRUE(sees("湖边的一段小视频") && sees("新的一周，加油"));
    shot("orbiel");
    // The bar has taken the header's place.
    wheel(find("翎圈动态").area.center(), -5);
    settle();
    shot("orbiel-scrolled");
    click("更多");
    ASSERT_TRUE(sees("赞"));
    shot("orbiel-actions");
    // Publishing, which the desktop opens in a dialog, with its sheet of media.
    click("发表");
    ASSERT_TRUE(sees("这一刻的想法..."));
    click("添加图片或视频");
    ASSERT_TRUE(sees("选择图片"));
    shot("orbiel-publish-sheet");
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo("选择图片"));
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo("这一刻的想法..."));

    // Another user's feed while its moments are on the way, then one who shares none.
    routerProvider().pop();
    settle();
    OrbielCache::clear();
    server.faults().stall("/poster/friend/page");
    routerProvider().push(Path("/orbiel").with("userId", QString::number(devserver::demo::su)));
    settle();
    shot("orbiel-skeleton");
    server.faults().clear();
    routerProvider().pop();
    server.state<devserver::Posters>().all.clear();
    routerProvider().push(Path("/orbiel").with("isSelf", "true"));
    ASSERT_TRUE(sees("暂无朋友圈动态"));
    shot("orbiel-empty");
}

} // namespace ondrel::test
