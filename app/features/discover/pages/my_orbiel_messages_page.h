#pragma once

#include "core/common/task.h"
#include "features/discover/models/moment_notice.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class NoticeList;

/// "我的消息": who liked, commented on or replied to the user's moments, 20 a page. Reading the first page marks them
/// all read, and a tap opens the notice's moment.
class MyOrbielMessagesPage : public AppScaffold {
public:
    MyOrbielMessagesPage();

    void open(const MomentNotice& notice);

private:
    Task<QList<MomentNotice>> fetch(int page);

    NoticeList* m_list;
    /// The server's count, and whether the last page brought any: an empty page ends the list, whatever the count.
    qint64 m_total = 0;
    bool m_more = true;
    bool m_cleared = false;
};

} // namespace ondrel
