#pragma once

#include "core/database/friend_store.h"
#include "services/account/store_provider.h"
#include "shared/widgets/window/app_scaffold.h"

#include <QSet>

namespace ondrel {

class MomentsFriendList;
class StatusView;

/// The friends of one moments list, "dont_let_see" (they do not see the user's moments) or any other type (the user
/// does not see theirs): all of them as stored, with a search and a switch that takes one off the list.
class PrivacyFriendSelectPage : public AppScaffold {
public:
    explicit PrivacyFriendSelectPage(const QString& type);

private:
    void present();
    Task<> refresh();
    Task<> switchOff(QString friendId);

    store::MomentsFlag m_flag;
    QString m_query;
    QSet<QString> m_travelling;
    StoreProvider<QList<FriendEntity>>* m_friends;
    MomentsFriendList* m_list;
    StatusView* m_status;
};

} // namespace ondrel
