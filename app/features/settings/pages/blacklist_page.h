#pragma once

#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class BlacklistList;
class StatusView;

/// The users whom the account has blocked, as stored, with a search and "解除" on each row.
class BlacklistPage : public AppScaffold {
public:
    BlacklistPage();

private:
    void present();

    QString m_query;
    BlacklistList* m_list;
    StatusView* m_status;
};

} // namespace ondrel
