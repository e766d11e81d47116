#include "calls/group_call_test.h"
#include "core/network/app_env.h"
#include "shared/widgets/people/avatar_widget.h"
#include "support/group_party.h"

namespace ondrel::test {

class GroupMeshTest : public GroupCallTest {
protected:
    /// The pictures that the user's card of `member` shows.
    int framesOf(devserver::UserId member) const
    {
        const VideoRenderer* renderer = view() ? view()->call().mesh().rendererOf(QString::number(member)) : nullptr;
        return renderer && renderer->source() ? renderer->source()->framesDecoded() : 0;
    }

    static GroupCallCard* cardOf(devserver::UserId member)
    {
        const VideoRenderer* renderer = view()->call().mesh().rendererOf(QString::number(member));
        for (GroupCallCard* card : view()->cards())
            if (renderer && card->look().renderer == renderer)
                return card;
        return nullptr;
    }

    /// The user, told to accept by itself, joins from the invitation's route.
    void joinAsInvited() const
    {
        routerProvider().push(Path("/chat_group_video")
                                  .with("groupId", choirId)
                                  .with("inviterId", QString::number(peer))
                                  .with("userInfos", userInfos({peer, me, me + 2}))
                                  .with("autoAccept", "true"));
    }
};

TEST_F(GroupMeshTest, ThreeMembersSeeEachOtherUntilTooFewAreLeft)
{
    launchSynced();
    // The host is in the call; the user, told to accept by itself, joins from the route; another member joins after.
    GroupParty host(server, peer, choir);
    GroupParty late(server, me + 2, choir);
    host.host();
    joinAsInvited();
    ASSERT_TRUE(sees("多人会议 - " + choirId));
    WAIT_FOR(sentByMe("/webrtc/group/join") == 1);
    // The host offers to the newcomer, which only answers.
    WAIT_FOR(framesOf(peer) > 0 && host.framesFrom(me) > 0);
    EXPECT_EQ(sentByMe("/webrtc/group/answer"), 1);
    EXPECT_EQ(sentByMe("/webrtc/group/offer"), 0);
    EXPECT_TRUE(view()->call().isConnected());

    // The next newcomer is offered to by both.
    late.join();
    WAIT_FOR(framesOf(me + 2) > 0 && late.framesFrom(me) > 0 && late.framesFrom(peer) > 0);
    EXPECT_EQ(sentByMe("/webrtc/group/offer"), 1);
    EXPECT_EQ(sentByMe("/webrtc/group/join"), 1);
    EXPECT_GT(sentByMe("/webrtc/group/candidate"), 0);
    ASSERT_EQ(view()->cards().size(), 3);
    for (const GroupCallCard* card : view()->cards())
        EXPECT_FALSE(card->showsAvatar()) << card->look().name.toStdString();

    // The user's camera off: the others are told; a member's camera off: the user sees its generated picture.
    click("摄像头");
    WAIT_FOR(sentByMe("/webrtc/group/device") == 1);
    EXPECT_EQ(server.lastRequest("/webrtc/group/device").body["isCamera"], Json(false));
    WAIT_FOR(host.party().received(211) && late.party().received(211));
    EXPECT_TRUE(view()->cards().first()->showsAvatar());
    click("麦克风");
    WAIT_FOR(sentByMe("/webrtc/group/device") == 2);
    EXPECT_EQ(server.lastRequest("/webrtc/group/device").body["isMicroPhone"], Json(false));
    EXPECT_EQ(server.lastRequest("/webrtc/group/device").body["isCamera"], Json(false));
    EXPECT_TRUE(view()->cards().first()->look().isMuted);
    // A member in the call beats.
    WAIT_FOR(sentByMe("/webrtc/group/heartbeat") > 0);
    late.setCamera(false);
    WAIT_FOR(cardOf(me + 2) && cardOf(me + 2)->showsAvatar());
    // The picture generated for the name, the same on every screen.
    const QString lateName = cardOf(me + 2)->look().name;
    EXPECT_EQ(descendantsOf<AvatarWidget>(cardOf(me + 2)).value(0)->spec().avatarUrl,
              AppEnv::cartoonAvatarUrl(lateName));
    EXPECT_FALSE(AppEnv::cartoonAvatarUrl(lateName).isEmpty());

    // One leaves: its card goes and the call goes on; with the host gone too, the user quits.
    late.quit();
    ASSERT_TRUE(sees("用户 " + QString::number(me + 2) + " 退出了通话"));
    WAIT_FOR(view()->cards().size() == 2);
    EXPECT_TRUE(overlay().isActive());
    // The floating card let go of the leaver's pictures for the host's.
    EXPECT_EQ(overlay().card().remoteRenderer.data(), view()->call().mesh().rendererOf(QString::number(peer)));
    host.quit();
    ASSERT_TRUE(sees("通话结束"));
    WAIT_FOR(!overlay().isActive());
    EXPECT_EQ(server.requestCount("/webrtc/group/quit"), 3);
    WAIT_FOR(calls.groupCallMembers(choir).isEmpty());
}

TEST_F(GroupMeshTest, ASpeakerThatCannotPlayIsToldOnceForAllMembers)
{
    qputenv("ONDREL_SPEAKER", "pulsesink server=unix:/nonexistent/pulse");
    launchSynced();
    GroupParty host(server, peer, choir);
    GroupParty late(server, me + 2, choir);
    host.host();
    joinAsInvited();
    ASSERT_TRUE(sees("无法播放声音: 扬声器不可用"));
    WAIT_FOR(framesOf(peer) > 0 && host.framesFrom(me) > 0);
    WAIT_FOR(seesNo("无法播放声音: 扬声器不可用"));
    // A second member's sound fails on its own connection; the user has been told already.
    late.join();
    WAIT_FOR(framesOf(me + 2) > 0 && late.framesFrom(me) > 0);
    const int frames = framesOf(me + 2);
    WAIT_FOR(framesOf(me + 2) > frames + 30);
    EXPECT_FALSE(isShown("无法播放声音: 扬声器不可用"));
    EXPECT_TRUE(view()->call().isConnected());
}

} // namespace ondrel::test
