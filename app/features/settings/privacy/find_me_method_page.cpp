#include "features/settings/privacy/find_me_method_page.h"

#include "core/people/user_settings.h"
#include "features/settings/privacy/privacy_change.h"
#include "features/settings/privacy/privacy_tiles.h"
#include "services/account/account_providers.h"
#include "shared/widgets/setting_list_tile.h"

namespace ondrel {

FindMeMethodPage::FindMeMethodPage()
    : m_byId(new AppSwitchTile("OndrelID号", false, [this](bool on) { change(on, findsByPhone(m_type.shown())); })),
      m_byPhone(new AppSwitchTile("手机号", false, [this](bool on) { change(findsById(m_type.shown()), on); }))
{
    setAppBar(new CustomAppBar("找我的方式"));
    setBody(privacyBody({{"可通过以下方式搜索到我", privacyCard({m_byId, m_byPhone})}}));
    if (const Json profile = rawUserProfileProvider().get(); profile.isObject())
        m_type.load(UserSettings::searchAllowType(profile));
    present();
}

void FindMeMethodPage::present()
{
    m_byId->setValue(findsById(m_type.shown()));
    m_byPhone->setValue(findsByPhone(m_type.shown()));
}

void FindMeMethodPage::change(bool byId, bool byPhone)
{
    const int type = searchAllowTypeOf(byId, byPhone);
    sendSetting(this, &m_type, type, {.searchAllowType = type}, [this] { present(); });
}

} // namespace ondrel
