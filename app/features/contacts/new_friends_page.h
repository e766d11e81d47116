#pragma once

#include "shared/widgets/window/app_scaffold.h"

#include <QSet>

namespace ondrel {

class FriendRequestList;
class StatusView;
class Tabs;

enum class RequestAnswer { approve, reject, recall };

/// The friend requests that the user received and sent. It shows the kept list at once and then the server's, which
/// clears the friend-request count; open requests are answered here and sent ones recalled.
class NewFriendsPage : public AppScaffold {
public:
    NewFriendsPage();

private:
    Task<> start();
    Task<> reload(bool silent);
    Task<> answer(QString id, RequestAnswer how);
    void present();

    QList<QJsonObject> m_requests;
    /// The requests whose answer is on its way.
    QSet<QString> m_answering;
    bool m_loading = true;
    QString m_error;
    TaskScope m_load;
    Tabs* m_tabs;
    FriendRequestList* m_list;
    StatusView* m_status;
};

} // namespace ondrel
