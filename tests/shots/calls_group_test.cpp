/*
 * Takes pictures of a group call as it fills up. The signed-in user opens the call as host, then
 * five simulated members join one after another over the local address. A picture waits until the
 * cards are there and video is really being decoded, so the grid isn't caught half built.
 */
#include "core/common/owned.h"
#include "devserver/demo/demo.h"
#include "features/message/pages/calls/group_call_card.h"
#include "features/message/pages/calls/group_call_view.h"
#include "features/message/pages/calls/group_mesh.h"
#include "shared/navigation/router.h"
#include "shared/widgets/calls/call_pip_manager.h"
#include "shots/shots.h"
#include "support/group_party.h"

namespace ondrel::test {

TEST_P(Shots, GroupCall)
{
    using namespace devserver::demo;
    // Set before the launch, so that it is in the environment before any call starts.
    qputenv("ONDREL_ICE_ADDRESSES", "127.0.0.1");
    launchSignedIn(GetParam());
    WAIT_FOR(server.sockets().isOnline(me));
    routerProvider().push(
        Path("/chat_group_video").with("groupId", QString::number(hikersGroup)).with("isHost", "true"));
    ASSERT_TRUE(sees("多人会议 - " + QString::number(hikersGroup)));
    const auto* view = dynamic_cast<ChatGroupVideoWidget*>(CallPipManager::instance().callView());
    ASSERT_TRUE(view);
    // Both halves are needed: `all_of` is true for an empty list of renderers, and the card count
    // alone says nothing about video.
    const auto shown = [view](qsizetype cards) {
        const auto renderers = view->call().mesh().renderers();
        return view->cards().size() == cards && std::ranges::all_of(renderers, [](const auto& each) {
                   return each.second->source() && each.second->source()->framesDecoded() > 2;
               });
    };

    std::vector<Owned<GroupParty>> members;
    for (const devserver::UserId member : {su, chen, xia, zhou, lu}) {
        members.push_back(makeOwned<GroupParty>(server, member, hikersGroup));
        members.back()->keepTo(me);
        members.back()->join();
        // The first to come has its camera off.
        if (members.size() == 1)
            members.back()->setCamera(false);
        // One more than the members, for the user's own card. The even counts get a picture: 1, 3
        // and 5 members give group-call-2, group-call-4 and group-call-6.
        const qsizetype cards = qsizetype(members.size()) + 1;
        WAIT_FOR(shown(cards) && view->cards()[1]->showsAvatar());
        if (cards % 2 == 0)
            shot("group-call-" + QString::number(cards));
    }
    click("挂断");
    ASSERT_TRUE(sees("通话结束"));
}

} // namespace ondrel::test
