/*
 * Fixture for the group call tests: it creates the group on the test server, pushes signals to the
 * user as the service would, and reads back what the app shows and has sent. The reading helpers
 * look at the current call view each time, so their results change as a call opens or ends.
 */
#pragma once

#include "core/common/clock.h"
#include "devserver/call_book.h"
#include "features/message/pages/calls/group_call_card.h"
#include "features/message/pages/calls/group_call_view.h"
#include "features/message/pages/calls/group_mesh.h"
#include "shared/kit/layout.h"
#include "shared/navigation/router.h"
#include "shared/widgets/calls/call_pip_manager.h"
#include "support/world_test.h"

namespace ondrel::test {

constexpr qint64 choir = 20012;

class GroupCallTest : public WorldTest {
protected:
    GroupCallTest()
    {
        // Runs before a test launches the app, so the group and the loopback ICE address are in
        // place by then.
        world.createGroup("周末合唱团", me, {peer, me + 2, me + 3, me + 4}, choir);
        setTimeScale(0.05);
        qputenv("ONDREL_ICE_ADDRESSES", "127.0.0.1");
    }

    devserver::CallBook& calls = server.state<devserver::CallBook>();
    const QString choirId = QString::number(choir);

    /// A group signal from `from`, as the service pushes it.
    void signal(int type, devserver::UserId from, const QString& content,
                const QString& groupId = QString::number(choir))
    {
        // Only the user receives the frame; `from` merely fills sendId. The content goes out as
        // raw text, so tests can send broken JSON.
        server.sockets().pushFrame(me, Json(QJsonObject{{"cmd", 4},
                                                        {"data", QJsonObject{{"type", type},
                                                                             {"sendId", QString::number(from)},
                                                                             {"groupId", groupId},
                                                                             {"content", content},
                                                                             {"sendTime", nowMs()}}}}));
    }

    static QString userInfos(const QList<devserver::UserId>& ids)
    {
        QJsonArray list;
        for (const devserver::UserId id : ids)
            list.append(QJsonObject{{"id", QString::number(id)}, {"nickName", "成员" + QString::number(id)}});
        // Encoded text suits the route parameter directly; groupInvite needs it parsed back into
        // an array.
        return Json(list).encode();
    }

    static void openAsHost()
    {
        // Returns without waiting for the page, so callers wait for it themselves.
        routerProvider().push(Path("/chat_group_video").with("groupId", QString::number(choir)).with("isHost", "true"));
    }

    static CallPipManager& overlay() { return CallPipManager::instance(); }

    /// The user's own requests on `path`, beside those of the other members.
    int sentByMe(const QString& path) const
    {
        // Counts from the start of the test, so a later stage must subtract an earlier count.
        return int(std::ranges::count_if(server.requests(path),
                                         [](const devserver::Request& request) { return request.userId == me; }));
    }

    static ChatGroupVideoWidget* view()
    {
        // Null when no call is shown or the view is of another type.
        return dynamic_cast<ChatGroupVideoWidget*>(CallPipManager::instance().callView());
    }

    static QStringList cardNames()
    {
        QStringList names;
        // Without a view the list is empty, so polling for a size is fine before the page exists.
        if (ChatGroupVideoWidget* shown = view())
            for (const GroupCallCard* card : shown->cards())
                names.append(card->look().name);
        return names;
    }
};

} // namespace ondrel::test
