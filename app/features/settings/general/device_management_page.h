#pragma once

#include "core/common/json.h"
#include "shared/kit/paged_list.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class DeviceCards;

/// "设备管理": the devices signed in to the account, this one marked "本机", each of them removable. Pull to refresh.
class DeviceManagementPage : public AppScaffold {
public:
    DeviceManagementPage();

private:
    Task<QList<Json>> load();
    Task<> remove(Json record);

    DeviceCards* m_cards;
    PagedList<Json>* m_list;
};

} // namespace ondrel
