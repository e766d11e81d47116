#include "features/settings/privacy/add_me_method_page.h"

#include "core/common/error.h"
#include "core/people/user_settings.h"
#include "features/settings/privacy/privacy_tiles.h"
#include "services/account/account_providers.h"
#include "services/privacy/privacy_settings_service.h"
#include "shared/widgets/setting_list_tile.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

/// By source code, from 1.
constexpr const char* sourceTitles[] = {"搜索", "群聊", "我的二维码", "好友发送的名片"};

} // namespace

AddMeMethodPage::AddMeMethodPage()
    : m_anyone(new ChoiceTile("允许任何人加我", [this] { chooseApproval(false); })),
      m_verified(new ChoiceTile("需要验证消息", [this] { chooseApproval(true); }))
{
    setAppBar(new CustomAppBar("添加我的方式"));
    if (const Json profile = rawUserProfileProvider().get(); profile.isObject()) {
        m_manual = profile["isManualApprove"].isTrue();
        for (size_t index = 0; index < m_sources.size(); ++index)
            m_sources[index] = UserSettings::allowsAddSource(profile, int(index) + 1);
    }
    QWidgetList sources;
    for (size_t index = 0; index < m_sourceTiles.size(); ++index) {
        m_sourceTiles[index] =
            new AppSwitchTile(sourceTitles[index], false, [this, index](bool on) { changeSource(index, on); });
        sources.append(m_sourceTiles[index]);
    }
    setBody(privacyBody(
        {{"加我为好友时", privacyCard({m_anyone, m_verified})}, {"可通过以下方式添加我", privacyCard(sources)}}));
    present();
}

void AddMeMethodPage::present()
{
    m_anyone->setChosen(!m_manual);
    m_verified->setChosen(m_manual);
    for (size_t index = 0; index < m_sources.size(); ++index)
        m_sourceTiles[index]->setValue(m_sources[index]);
}

Task<> AddMeMethodPage::chooseApproval(bool manual)
{
    m_manual = manual;
    present();
    try {
        co_await PrivacySettingsService::instance().updateUserSetting({.isManualApprove = manual});
    } catch (const std::exception& error) {
        ToastUtil::show("设置失败: " + errorText(error));
    }
}

Task<> AddMeMethodPage::changeSource(size_t index, bool on)
{
    m_sources[index] = on;
    present();
    QList<int> allowed;
    for (size_t source = 0; source < m_sources.size(); ++source)
        if (m_sources[source])
            allowed.append(int(source) + 1);
    try {
        co_await PrivacySettingsService::instance().updateAddSources(allowed);
    } catch (const std::exception& error) {
        ToastUtil::show("设置失败: " + errorText(error));
    }
}

} // namespace ondrel
