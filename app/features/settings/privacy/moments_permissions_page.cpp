#include "features/settings/privacy/moments_permissions_page.h"

#include "core/people/user_settings.h"
#include "features/settings/privacy/privacy_change.h"
#include "features/settings/privacy/privacy_tiles.h"
#include "services/account/account_providers.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/setting_list_tile.h"

namespace ondrel {

namespace {

/// Long enough for the mark to be seen where it lands.
constexpr std::chrono::milliseconds rangeCloseDelay(200);

} // namespace

MomentsPermissionsPage::MomentsPermissionsPage()
    : m_rangeLabel(new Text({}, styles::secondary)),
      m_strangersTile(new AppSwitchTile("允许陌生人查看十条朋友圈", false, [this](bool on) { changeStrangers(on); },
                                        {.switchOnlyTaps = true}))
{
    setAppBar(new CustomAppBar("朋友圈权限"));
    const auto open = [this](const char* type) {
        return [this, type] { ResponsiveUtil::push(this, Path("/privacy_friend_select").with("type", type)); };
    };
    setBody(privacyBody({
        {{}, privacyCard({linkTile("不让他(她)看", open("dont_let_see")), linkTile("不看他(她)", open("dont_see"))})},
        {{},
         privacyCard({linkTile(
                          "允许朋友查看朋友圈的范围", [this] { ResponsiveUtil::push(this, Path("/moments_range")); },
                          m_rangeLabel),
                      m_strangersTile})},
    }));
    // The range page records its pick in the own profile.
    rawUserProfileProvider().watch(this, [this] {
        if (const Json profile = rawUserProfileProvider().get(); profile.isObject()) {
            m_strangers.load(UserSettings::privacyFlag(profile["allowStrangerViewRecentTen"]));
            m_range = UserSettings::posterVisibleRange(profile);
        }
        present();
    });
}

void MomentsPermissionsPage::present()
{
    m_rangeLabel->setText(momentsRangeLabel(m_range));
    m_strangersTile->setValue(m_strangers.shown());
}

void MomentsPermissionsPage::changeStrangers(bool on)
{
    sendSetting(this, &m_strangers, on, {.allowStrangerViewRecentTen = on}, [this] { present(); });
}

MomentsRangePage::MomentsRangePage()
{
    setAppBar(new CustomAppBar("允许朋友查看朋友圈的范围"));
    if (const Json profile = rawUserProfileProvider().get(); profile.isObject())
        m_range.load(UserSettings::posterVisibleRange(profile));
    QWidgetList rows;
    for (int range = 0; range < momentsRangeLabels().size(); ++range) {
        m_rows.append(new ChoiceTile(momentsRangeLabels()[range], [this, range] { pick(range); }));
        rows.append(m_rows.last());
    }
    setBody(privacyBody({{{}, privacyCard(rows)}}));
    present();
}

void MomentsRangePage::present()
{
    for (int range = 0; range < m_rows.size(); ++range)
        m_rows[range]->setChosen(range == m_range.shown());
}

Task<> MomentsRangePage::pick(int range)
{
    co_await sendSetting(this, &m_range, range, {.posterVisibleRange = range}, [this] { present(); });
    co_await delay(rangeCloseDelay);
    ResponsiveUtil::pop(this);
}

} // namespace ondrel
