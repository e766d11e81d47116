/*
 * Photographs the profile of a friend, of a stranger and of the signed-in user, along with the
 * call sheet and the level dialog. The stranger's test also covers the page while it loads and
 * after a failed lookup.
 */
#include "devserver/demo/demo.h"
#include "shared/navigation/responsive_util.h"
#include "shots/shots.h"

namespace ondrel::test {

namespace {

// Searches the accounts by nickname and returns the first match, or 0 if there is none.
devserver::UserId accountNamed(devserver::Server& server, const QString& name)
{
    for (const auto& [id, account] : server.accounts().all())
        if (account.nickName() == name)
            return id;
    return 0;
}

/// As an avatar opens it: the pop-over on the desktop, a page in a narrow window.
void openProfile(devserver::UserId user)
{
    ResponsiveUtil::push(mainWindow(), Path("/user_profile").with("id", QString::number(user)));
}

} // namespace

TEST_P(Shots, ProfileFriend)
{
    launchSignedIn(GetParam());
    openProfile(devserver::demo::su);
    ASSERT_TRUE(sees("翎友动态"));
    shot("profile-friend");
    click("音视频通话");
    ASSERT_TRUE(sees("视频通话"));
    shot("profile-call-sheet");
}

TEST_P(Shots, ProfileStranger)
{
    launchSignedIn(GetParam());
    const devserver::UserId traveller = accountNamed(server, "旅行家阿杰");
    // Holds the lookup so that the loading text stays up for its picture.
    server.faults().stall("/user/find", 1);
    openProfile(traveller);
    ASSERT_TRUE(sees("加载中..."));
    shot("profile-loading");
    server.faults().release();
    ASSERT_TRUE(sees("下一站，远方") && sees("翎友动态"));
    shot("profile-stranger");
    // Set only after the traveller's profile has been shown, so that the failure meets the next
    // lookup. The page then falls back to its text for a missing signature.
    server.faults().fail("/user/find", "用户不存在", 500, 1);
    openProfile(999999);
    ASSERT_TRUE(sees("TA还没有个性签名"));
    shot("profile-failed");
}

TEST_P(Shots, ProfileOwn)
{
    launchSignedIn(GetParam());
    // The own profile is asked for by a flag, without an id.
    ResponsiveUtil::push(mainWindow(), Path("/user_profile").with("isSelf", true));
    ASSERT_TRUE(sees("山高水长，慢慢走") && sees("我的翎圈"));
    shot("profile-own");
    click("等级");
    ASSERT_TRUE(sees("我已知晓"));
    shot("level-dialog");
}

} // namespace ondrel::test
