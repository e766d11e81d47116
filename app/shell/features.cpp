#include "shell/features.h"

#include "core/database/app_database.h"
#include "core/network/api_client.h"
#include "shared/pages/routes.h"
#include "shared/widgets/toast_util.h"
#include "shell/main_page.h"

namespace ondrel {

void registerRoutes()
{
    Router& router = routerProvider();
    router.addRoutes({{"/", plainPage<MainPage>, Transition::None}});
    router.addRoutes(sharedRoutes());
}

void startFeatures(QObject* owner)
{
    ApiClient::instance().failureMessages().listen(owner, ToastUtil::show);
    db().events().failed.listen(owner, [](const QString& error) { ToastUtil::show("本地数据读写失败: " + error); });
    db().events().setAside.listen(owner, [] { ToastUtil::show("本地数据已损坏，已另存备份，正在重新同步"); });
}

} // namespace ondrel
