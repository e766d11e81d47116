#include "features/settings/privacy/privacy_settings_page.h"

#include "core/people/user_settings.h"
#include "features/settings/privacy/privacy_change.h"
#include "features/settings/privacy/privacy_tiles.h"
#include "services/account/account_providers.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/setting_list_tile.h"

namespace ondrel {

namespace {

using Change = SettingsApiService::UserSettingChange;

struct PrivacySwitch {
    const char* title;
    const char* key;
    std::optional<bool> Change::* field;
    /// The switch shows the opposite of the setting.
    bool inverted = false;
};

constexpr PrivacySwitch privacySwitches[] = {
    {"禁止音视频通话", "forbidRtcCall", &Change::forbidRtcCall},
    {"消息已读显示", "showReadReceipt", &Change::showReadReceipt},
    {"允许群聊邀请", "forbidGroupInvite", &Change::forbidGroupInvite, true},
};

} // namespace

PrivacySettingsPage::PrivacySettingsPage()
{
    setAppBar(new CustomAppBar("隐私设置"));
    const auto link = [this](const QString& title, const char* route) {
        return linkTile(title, [this, route] { ResponsiveUtil::push(this, Path(route)); });
    };
    QWidgetList switches;
    for (size_t index = 0; index < std::size(privacySwitches); ++index) {
        m_tiles[index] =
            new AppSwitchTile(privacySwitches[index].title, false, [this, index](bool on) { change(index, on); });
        switches.append(m_tiles[index]);
    }
    setBody(privacyBody({
        {{},
         privacyCard({link("找我的方式", "/find_me_method"), link("添加我的方式", "/add_me_method"),
                      link("朋友圈", "/moments_permissions"), link("黑名单", "/blacklist")})},
        {{}, privacyCard(switches)},
    }));
    // The pages behind the links record their changes in the own profile, which this page follows.
    rawUserProfileProvider().watch(this, [this] {
        load();
        present();
    });
}

void PrivacySettingsPage::load()
{
    const Json profile = rawUserProfileProvider().get();
    if (!profile.isObject())
        return;
    for (size_t index = 0; index < std::size(privacySwitches); ++index) {
        const PrivacySwitch& rule = privacySwitches[index];
        m_values[index].load(UserSettings::privacyFlag(profile[rule.key]) != rule.inverted);
    }
}

void PrivacySettingsPage::present()
{
    for (size_t index = 0; index < m_tiles.size(); ++index)
        m_tiles[index]->setValue(m_values[index].shown());
}

void PrivacySettingsPage::change(size_t index, bool on)
{
    const PrivacySwitch& rule = privacySwitches[index];
    Change change;
    change.*rule.field = on != rule.inverted;
    sendSetting(this, &m_values[index], on, change, [this] { present(); });
}

} // namespace ondrel
