/*
 * Builds the settings page from cards of links and switches. The device switches work directly on
 * shared providers. The busy auto-reply goes through the server instead: load() fetches it,
 * toggleBusy() and editReply() send changes, and showBusy() brings the held values to the widgets.
 * The held flag and text change only after the server has answered without an error, and m_sending
 * keeps a second change from starting while one is under way.
 */
#include "features/settings/general/settings_page.h"

#include "core/common/error.h"
#include "core/common/path.h"
#include "core/people/user_settings.h"
#include "services/auth/auth_api_service.h"
#include "services/feedback/feedback_util.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/navigation/router.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/setting_list_tile.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

const QString replyHint = "请输入处于忙碌状态时的自动回复内容...";

QWidget* card(const QWidgetList& rows)
{
    return new SettingGroupCard(rows, {0, 0}, true, 16);
}

/// A switch of this device: it shows the provider and sets it.
AppSwitchTile* deviceSwitch(QWidget* owner, const QString& title, State<bool>& provider)
{
    // The tile keeps a reference to the provider, which therefore has to outlive it.
    auto* tile = new AppSwitchTile(title, provider.get(), [&provider](bool on) { provider.set(on); });
    // Brings the tile along when the provider is changed from elsewhere.
    provider.watch(owner, [tile](bool on) { tile->setValue(on); });
    return tile;
}

} // namespace

SettingsPage::SettingsPage()
{
    setAppBar(new CustomAppBar("设置"));
    // The route is held as a bare pointer until the tap, so it has to be a string literal. It is
    // parsed then because some routes carry a query, such as "?type=banned".
    const auto link = [this](const QString& title, const char* route) {
        return new SettingListTile(title, [this, route] { ResponsiveUtil::push(this, Path::parse(route)); });
    };
    QWidget* general = card({link("字体大小", "/font_size"), link("隐私设置", "/privacy_settings"),
                             // A page of its own over the whole window, also on the desktop.
                             new SettingListTile("网络检测", [] { routerProvider().push(Path("/network_check")); })});
    QWidget* relations = card({link("管理所有好友", "/manage_friends"), link("管理所有群聊", "/manage_groups"),
                               link("管理不在线好友", "/manage_offline_friends"),
                               link("清理删除自己的好友", "/clear_friends?type=deleted_me"),
                               link("查看把自己加入黑名单的好友", "/clear_friends?type=blacklisted_me"),
                               link("清理已注销账号的好友", "/clear_friends?type=unregistered"),
                               link("清理被封禁的好友", "/clear_friends?type=banned"),
                               link("清理被封禁的群聊", "/clear_banned_groups")});
    setBody(new ScrollView(Column{Padding{16, 12, 16, 32}, Spacing{12}, general, buildBusyCard(), buildDeviceCard(),
                                  relations, Stretch{}}));
    // Needs the widgets that buildBusyCard() has made. It shows the auto-reply as off until load()
    // has an answer.
    showBusy();
    load();
}

QWidget* SettingsPage::buildBusyCard()
{
    m_busySwitch = new AppSwitchTile("开启自动回复", false, [this](bool on) { toggleBusy(on); });
    m_replyText = new Text({}, styles::secondary);
    auto* row = new Pressable("自动回复内容", [this] { editReply(); }, 15);
    // A long reply is cut short, never widens the page.
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Row{Padding{16, 12}, Spacing{12},
        Expanded{Column{Spacing{4}, new Text("自动回复内容", styles::label), m_replyText}},
        new Icon("edit", 18, colors::hint)}
        .attachTo(row);
    m_replyRow = row;
    return card({m_busySwitch, m_replyRow});
}

QWidget* SettingsPage::buildDeviceCard()
{
    // Starts as off; the watch below sets it by the theme mode.
    auto* dark = new AppSwitchTile("深夜模式", false, [](bool on) {
        // The root keeps the mode for the next start.
        themeModeProvider().set(on ? ThemeMode::Dark : ThemeMode::Light);
    });
    themeModeProvider().watch(this, [dark](ThemeMode mode) { dark->setValue(mode == ThemeMode::Dark); });
    return card({dark, deviceSwitch(this, "新消息提示音", notificationSoundProvider()),
                 deviceSwitch(this, "按键震动", feedbackVibrationProvider()),
                 deviceSwitch(this, "按键声音", feedbackSoundProvider())});
}

Task<> SettingsPage::load()
{
    try {
        const Json profile = co_await AuthApiService::getSelfInfo();
        // An answer of another kind leaves the flag and the text as they were.
        if (!profile.isObject())
            co_return;
        m_busy = UserSettings::isEnableBusy(profile);
        m_reply = UserSettings::autoReplyContent(profile);
        showBusy();
    } catch (const std::exception&) {
        // The HTTP layer has told it; the switch stays off.
    }
}

void SettingsPage::showBusy()
{
    m_busySwitch->setValue(m_busy);
    // The row is hidden while the reply is off, but its text is set all the same and so is right
    // when it appears.
    m_replyRow->setVisible(m_busy);
    m_replyText->setText(m_reply.isEmpty() ? "点击设置回复内容" : m_reply);
}

Task<> SettingsPage::toggleBusy(bool on)
{
    if (m_sending)
        co_return;
    // Trimmed, so that a held text of blanks alone counts as none and the dialog asks for one.
    QString reply = m_reply.trimmed();
    if (on && reply.isEmpty()) {
        const auto typed = co_await ModalUtil::showInputDialog(this, "填写自动回复内容", replyHint,
                                                               UserSettings::autoReplyLimit, {}, 4);
        // A cancelled dialog and a blank text both end up empty here, and nothing is sent.
        reply = typed.value_or(QString()).trimmed();
        if (reply.isEmpty())
            co_return ToastUtil::show("开启自动回复必须填写回复内容");
    }
    // Set only after the dialog, so leaving it without a text has no flag to reset.
    m_sending = true;
    // Resets the flag on each way out, the return after a failure included.
    const Finally done(this, [this] { m_sending = false; });
    try {
        // Turning it off keeps the text as held, for the next time.
        co_await AuthApiService::updateUserSetting({{"isEnableBusy", on}, {"autoReplyContent", on ? reply : m_reply}});
    } catch (const std::exception& error) {
        co_return ToastUtil::show("更新失败: " + errorText(error));
    }
    // Reached only when the request has not thrown; after a failure the old flag and text still
    // stand.
    m_busy = on;
    if (on)
        m_reply = reply;
    showBusy();
    ToastUtil::show(on ? "已开启忙碌自动回复" : "已关闭忙碌自动回复");
}

Task<> SettingsPage::editReply()
{
    if (m_sending)
        co_return;
    // Opens with the held text for editing, where toggleBusy() starts from an empty field.
    const auto typed = co_await ModalUtil::showInputDialog(this, "修改自动回复内容", replyHint,
                                                           UserSettings::autoReplyLimit, m_reply, 4);
    const QString reply = typed.value_or(QString()).trimmed();
    // An empty text is not sent, so a reply can be replaced here but not cleared.
    if (reply.isEmpty())
        co_return;
    m_sending = true;
    const Finally done(this, [this] { m_sending = false; });
    try {
        // Both values travel together, as in toggleBusy(); the flag goes along unchanged.
        co_await AuthApiService::updateUserSetting({{"isEnableBusy", m_busy}, {"autoReplyContent", reply}});
    } catch (const std::exception& error) {
        co_return ToastUtil::show("修改失败: " + errorText(error));
    }
    m_reply = reply;
    showBusy();
    ToastUtil::show("修改自动回复内容成功");
}

} // namespace ondrel
