#pragma once

#include "features/message/pages/calls/group_call.h"
#include "shared/navigation/router.h"

#include <QWidget>

namespace ondrel {

/// The route of a group call. It draws nothing: after its first frame it puts a new call into the call overlay, or,
/// while a call runs, only stands in for it. Leaving it minimises the call.
class ChatGroupVideoPage : public QWidget {
public:
    explicit ChatGroupVideoPage(GroupCallOptions options);

    /// The options of "/chat_group_video": groupId, inviterId, isHost, userInfos and autoAccept.
    static GroupCallOptions optionsOf(const RouteRequest& request);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showCall();

    GroupCallOptions m_options;
    bool m_painted = false;
};

/// "/chat_group_video".
Route groupCallRoute();

} // namespace ondrel
