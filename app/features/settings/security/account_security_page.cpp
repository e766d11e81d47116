/*
 * Shows one of two views in the same scroll body: the menu of rows, or the code step for closing
 * the account. The profile loaded into m_profile, or the signed-in one until then, is turned into
 * the row values by showProfile. Closing runs from confirmUnregister to the send button of
 * m_entry, which gets its number from unregisterPhone; the sent signal switches the view, and a
 * completed code goes to submit. showView keeps m_view, the visible widget and the title in step.
 */
#include "features/settings/security/account_security_page.h"

#include "core/network/api_exception.h"
#include "features/settings/security/security_rules.h"
#include "features/settings/security/sms_code_entry.h"
#include "services/account/account_closure.h"
#include "services/account/account_providers.h"
#include "services/account/current_user_notifier.h"
#include "services/auth/auth_api_service.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/money/pay_password_dialog.h"
#include "shared/widgets/setting_list_tile.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

/// A row with the value it leads to change.
SettingListTile* valueRow(const QString& icon, const QString& title, Text* value, Action onTap,
                          ThemeColor tint = colors::primary)
{
    // With a null value the trailing widget stays null as well, so valueRow gives such a row no
    // chevron either.
    QWidget* trailing =
        value ? Row{Spacing{4}, value, new Icon("chevron_right", 18, colors::hint)}.toWidget() : nullptr;
    return new SettingListTile(title, std::move(onTap), {.leading = new Icon(icon, 20, tint), .trailing = trailing});
}

} // namespace

AccountSecurityPage::AccountSecurityPage()
    : m_menuHolder(new QWidget), m_entry(new security::SmsCodeEntry([this] { return unregisterPhone(); }))
{
    m_bar->setOnBack([this] {
        // From the code step, back returns to the menu; from the menu it leaves the page.
        if (m_view == View::verifyUnregister)
            showView(View::menu);
        else
            ResponsiveUtil::pop(this);
    });
    setAppBar(m_bar);
    Column{}.attachTo(m_menuHolder);
    m_verify = buildVerifyView();
    setBody(new ScrollView(Column{Padding{16, 8, 16, 24}, m_menuHolder, m_verify, Stretch{}}));
    showView(View::menu);

    m_entry->setNotice("为保护您的账号安全，注销账号需要对您绑定的手机号进行短信验证。注销后，您的一切个人信息及聊天记"
                       "录将永久删除且不可恢复。");
    m_entry->setDestination("已发送至 账号绑定手机");
    m_entry->resend()->sent.listen(this, [this] {
        // The first code is asked for from the menu, so the code step opens only once a message
        // has gone out; a failed request leaves the menu in place. A resend from the code step
        // just shows the toast.
        if (m_view == View::menu) {
            showView(View::verifyUnregister);
            m_entry->focusCode();
            ToastUtil::show("短信验证码已发送，请输入验证码完成注销");
        } else {
            ToastUtil::show("短信验证码已发送");
        }
    });
    m_entry->completed().listen(this, [this](const QString& code) { submit(code); });

    // Which rows there are follows the layout and the review mode.
    const auto rebuild = [this] {
        // buildMenu points m_phone, m_realName and m_payPassword at new texts, so it runs before
        // the old menu, which holds the previous ones, is disposed of.
        QWidget* menu = buildMenu();
        m_menuHolder->layout()->addWidget(menu);
        for (QWidget* old : m_menuHolder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (old != menu)
                dispose(old);
        showProfile();
    };
    desktopLayoutProvider().listen(this, rebuild);
    isLaunchProvider().listen(this, rebuild);
    // Runs before the profile listeners and loadProfile, because showProfile writes through
    // m_phone and m_realName, which are null until buildMenu has run.
    rebuild();
    rawUserProfileProvider().listen(this, [this] { showProfile(); });
    currentUserProvider().listen(this, [this] { showProfile(); });
    loadProfile();
}

QWidget* AccountSecurityPage::buildMenu()
{
    m_phone = new Text({}, styles::secondary);
    m_realName = new Text({}, styles::secondary);
    // Null when the row is left out; showProfile and the row list below both test it.
    m_payPassword = isLaunchProvider().get() == 0 ? new Text({}, styles::secondary) : nullptr;
    QWidget* rows = new SettingGroupCard(
        {ResponsiveUtil::isDesktop()
             ? nullptr
             : valueRow("swap_horiz", "切换账号", nullptr, [this] { open("/switch_account", false); }),
         valueRow("smartphone", "绑定手机号", m_phone, [this] { open("/bind_phone", true); }),
         valueRow("devices", "设备管理", nullptr, [this] { open("/device_management", false); }),
         valueRow("badge", "实名认证", m_realName, [this] { open("/real_name_auth", true); }),
         valueRow("lock_outline", "修改密码", nullptr, [this] { open("/change_password", false); }),
         m_payPassword ? valueRow("payment", "支付密码", m_payPassword, [this] { open("/set_pay_password", true); })
                       : nullptr,
         valueRow(
             "person_remove", "注销账号", nullptr, [this] { confirmUnregister(); }, colors::danger),
         valueRow(
             "cleaning_services", "清理数据并退出", nullptr, [this] { confirmClearData(); }, colors::danger)},
        {0, 0}, true, 50);
    auto* signOut = new Button("退出登录", [this] { confirmSignOut(); },
                               {.kind = ButtonKind::Tonal, .height = 46, .textSize = 15, .color = colors::danger});
    return Column{Spacing{24}, rows, signOut}.toWidget();
}

QWidget* AccountSecurityPage::buildVerifyView()
{
    return Column{Padding{4, 8, 4, 0}, m_entry}.toWidget();
}

void AccountSecurityPage::showProfile()
{
    // Until this page has loaded its own, the signed-in profile stands in.
    const Json profile = m_profile.value_or(rawUserProfileProvider().get());
    const QString phone = security::boundPhoneOf(profile);
    m_phone->setText(phone.isEmpty() ? "未绑定" : phone);
    m_realName->setText(security::realNameText(profile));
    if (m_payPassword)
        m_payPassword->setText(hasPayPassword(profile) ? "已设置" : "未设置");
}

void AccountSecurityPage::showView(View view)
{
    // Must compare before m_view is overwritten. Only the step back from the code view resets the
    // button and drops the typed digits, so a later attempt starts afresh.
    if (m_view == View::verifyUnregister && view == View::menu) {
        m_entry->resend()->reset();
        m_entry->clearCode();
    }
    m_view = view;
    m_menuHolder->setVisible(view == View::menu);
    m_verify->setVisible(view == View::verifyUnregister);
    m_bar->setTitle(view == View::menu ? "账号安全" : "注销账号");
}

Task<> AccountSecurityPage::loadProfile()
{
    try {
        m_profile = co_await AuthApiService::getSelfInfo();
        showProfile();
    } catch (const ApiException&) {
        // The toast of the request says enough, and the values shown stay.
    }
}

Task<> AccountSecurityPage::open(Path route, bool changesProfile)
{
    // The routes opened with changesProfile set are the three whose value stands in the menu:
    // phone, real name and pay password.
    co_await ResponsiveUtil::push(this, route);
    if (changesProfile)
        co_await loadProfile();
}

Task<std::optional<QString>> AccountSecurityPage::unregisterPhone()
{
    // Before loadProfile has succeeded this looks in an empty Json and finds no number, even if
    // the menu already shows one from the signed-in profile.
    const QString bound = security::boundPhoneOf(m_profile.value_or(Json()));
    if (bound.isEmpty()) {
        ToastUtil::show(m_view == View::menu ? "未检测到有效绑定手机号" : "绑定手机号无效");
        co_return std::nullopt;
    }
    // A masked number is completed by the user in a dialog. No result means no number for the
    // button, and the destination line keeps its text.
    const auto phone = co_await security::completePhone(this, bound);
    if (phone)
        m_entry->setDestination("已发送至 " + *phone);
    co_return phone;
}

Task<> AccountSecurityPage::confirmUnregister()
{
    if (co_await ModalUtil::showConfirmDialog(this, "提示", "是否确认注销此账号？注销后将永久清除一切聊天与个人信息！",
                                              "确定", true) == true)
        co_await m_entry->resend()->send();
}

Task<> AccountSecurityPage::submit(QString code)
{
    // The sign-out follows the answer even when this page has gone by then.
    if (co_await ToastUtil::report(unregisterAccount(code), "账号注销成功", "注销失败: ")) {
        m_entry->resend()->reset();
        routerProvider().go("/login");
    } else {
        // Full boxes take no further digits, so a refused code has to be cleared before another
        // can be typed.
        m_entry->clearCode();
    }
}

Task<> AccountSecurityPage::confirmClearData()
{
    if (co_await ModalUtil::showConfirmDialog(
            this, "清理数据并退出",
            "该操作将彻底清空本地数据库缓存、登录凭据和所有账号数据，应用将彻底重置并退出。确定清理吗？", "确定",
            true) != true)
        co_return;
    ToastUtil::show("正在重置并清理所有本地数据...");
    // The toast goes up first, and the pause lets the event loop draw it before the clearing and
    // exit begin.
    co_await delay(150ms);
    CurrentUserNotifier::instance().clearAllDataAndExit();
}

Task<> AccountSecurityPage::confirmSignOut()
{
    if (co_await ModalUtil::showConfirmDialog(this, "提示", "是否确认退出登录") != true)
        co_return;
    if (co_await ToastUtil::report(CurrentUserNotifier::instance().logout(), "退出登录成功", {}))
        routerProvider().go("/login");
}

} // namespace ondrel
