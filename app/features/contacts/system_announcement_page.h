#pragma once

#include "core/common/task.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class AnnouncementList;
class StatusView;

/// The service's announcements as cards: what was kept for the account at once, then the server's first page.
class SystemAnnouncementPage : public AppScaffold {
public:
    SystemAnnouncementPage();

private:
    Task<> loadFromCacheThenNetwork();
    Task<> fetchFromNetwork(bool silent, QString owner);
    void show(const QJsonArray& records);
    void present();

    AnnouncementList* m_list;
    StatusView* m_status;
    QWidget* m_placeholders;
    bool m_loading = true;
};

} // namespace ondrel
