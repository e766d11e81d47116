/*
 * Walks through the binding as a small state machine: m_flow names the step, and show turns it
 * into visible widgets, texts and title. An account without a number goes from currentBind to
 * enterNew, verifyNew and newBindSuccess. One with a number passes verifyCurrent before enterNew,
 * and after verifyNew it is signed out instead of seeing newBindSuccess. Both code steps share the
 * one m_entry, so phoneToVerify and submit look at m_flow to tell which number is meant. The
 * verifyCurrent step leaves m_smsPhone and m_oldCode behind for bindNew.
 */
#include "features/settings/security/bind_phone_page.h"

#include "core/common/error.h"
#include "core/network/api_exception.h"
#include "features/settings/security/security_form.h"
#include "features/settings/security/security_rules.h"
#include "features/settings/security/sms_code_entry.h"
#include "services/account/account_providers.h"
#include "services/account/current_user_notifier.h"
#include "services/auth/auth_api_service.h"
#include "shared/kit/fields.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/status_view.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/people/avatar_widget.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

using security::mainButton;

BindPhonePage::BindPhonePage()
    : m_avatar(new AvatarWidget({.borderRadius = 40}, 80)),
      m_phoneText(new Text({}, TextStyle{22}.bold(), centered)),
      m_bindButton(new Button(
          "更换手机号", [this] { show(boundPhone().isEmpty() ? Flow::enterNew : Flow::verifyCurrent); }, mainButton)),
      m_doneButton(new Button("更换完成", [this] { ResponsiveUtil::pop(this); },
                              {.kind = ButtonKind::Neutral, .height = 46, .textSize = 15})),
      m_newPhoneField(new TextField("请输入新手机号", {.maxLength = 20, .digitsOnly = true})),
      m_entry(new security::SmsCodeEntry([this] { return phoneToVerify(); }))
{
    m_bar->setOnBack([this] { back(); });
    setAppBar(m_bar);
    m_current = buildCurrentView();
    m_enterNew = buildEnterNewView();
    m_status =
        new StatusView(new ScrollView(Column{Padding{20, 12, 20, 24}, m_current, m_enterNew, m_entry, Stretch{}}));
    setBody(m_status);

    m_entry->resend()->sent.listen(this, [this] {
        ToastUtil::show(m_flow == Flow::verifyNew ? "短信验证码已发送至新手机号" : "短信验证码已发送至原手机号");
        m_entry->focusCode();
    });
    m_entry->completed().listen(this, [this](const QString& code) { submit(code); });
    m_newPhoneField->submitted.listen(this, [this] { next(); });

    // Puts the widgets into the first step before the loading state goes up; loadProfile calls
    // show again once there is a profile.
    show(Flow::currentBind);
    m_status->showLoading();
    loadProfile();
}

QWidget* BindPhonePage::buildCurrentView()
{
    auto* caption = new Text("当前绑定的手机号", styles::secondary, centered);
    return Column{Spacing{14}, Gap{24}, Centered{m_avatar}, Gap{4},      caption,
                  m_phoneText, Gap{28}, m_bindButton,       m_doneButton}
        .toWidget();
}

QWidget* BindPhonePage::buildEnterNewView()
{
    auto* region = new Text("+86 ▾", styles::label.bold());
    return Column{Spacing{16},
                  Gap{8},
                  new Text("请输入新的手机号", styles::title),
                  new Text("更换后可使用新手机号登录，原手机号将解除绑定", styles::secondary, wrapped),
                  Row{Spacing{12}, region, Expanded{m_newPhoneField}},
                  Gap{8},
                  new Button(
                      "下一步", [this] { next(); }, mainButton)}
        .toWidget();
}

QString BindPhonePage::boundPhone() const
{
    return security::boundPhoneOf(m_profile.value_or(Json()));
}

void BindPhonePage::show(Flow flow)
{
    m_flow = flow;
    const bool success = flow == Flow::newBindSuccess;
    m_current->setVisible(flow == Flow::currentBind || success);
    m_enterNew->setVisible(flow == Flow::enterNew);
    m_entry->setVisible(flow == Flow::verifyCurrent || flow == Flow::verifyNew);
    m_doneButton->setVisible(success);
    // After a first binding the button changes nothing more; "更换完成" leaves.
    m_bindButton->setEnabled(!success);

    const QString shown = security::shownPhone(boundPhone(), security::Masking::elevenOrMore);
    // After a binding a profile that was not read again still shows that a number is bound.
    const QString afterBinding = m_profile ? QString() : QStringLiteral("已绑定");
    m_phoneText->setText(success && shown == u"未绑定" ? afterBinding : shown);
    m_bindButton->setLabel(!success && boundPhone().isEmpty() ? "绑定手机号" : "更换手机号");
    if (m_profile) {
        const OwnProfile own = OwnProfile::fromJson(*m_profile);
        m_avatar->setSpec({.avatarUrl = own.avatar, .name = own.nickname, .borderRadius = 40});
    }

    switch (flow) {
    case Flow::currentBind:
    case Flow::newBindSuccess: m_bar->setTitle("更换绑定"); break;
    case Flow::enterNew:
        m_bar->setTitle("更换手机号");
        m_newPhoneField->setFocus();
        break;
    case Flow::verifyCurrent:
    case Flow::verifyNew: {
        const bool current = flow == Flow::verifyCurrent;
        // The current number appears masked as above, the new one in full as it was typed.
        const QString number = current ? shown : m_newPhone;
        m_bar->setTitle("手机号验证");
        m_entry->setNotice(QString("为保护您的账号安全，需对您%1手机号(%2)进行短信验证")
                               .arg(current ? "现在绑定的" : "更换的", number));
        m_entry->setDestination("已发送至" + number);
        m_entry->focusCode();
        break;
    }
    }
}

void BindPhonePage::back()
{
    switch (m_flow) {
    case Flow::verifyCurrent: return show(Flow::currentBind);
    // Retraces the way in: the same test as on m_bindButton tells whether verifyCurrent came
    // before.
    case Flow::enterNew: return show(boundPhone().isEmpty() ? Flow::currentBind : Flow::verifyCurrent);
    case Flow::verifyNew: return show(Flow::enterNew);
    case Flow::currentBind:
    case Flow::newBindSuccess: ResponsiveUtil::pop(this); return;
    }
}

Task<> BindPhonePage::loadProfile()
{
    try {
        m_profile = co_await AuthApiService::getSelfInfo();
    } catch (const ApiException&) {
        // A failed load must not lead a bound account into a first binding: the signed-in profile stands in.
        if (const Json own = rawUserProfileProvider().get(); own.isObject())
            m_profile = own;
    }
    // The error with its retry appears only when neither the request nor the signed-in profile
    // gave anything and no earlier profile is held.
    if (m_profile) {
        m_status->showContent();
        show(m_flow);
    } else {
        m_status->showError("无法获取当前绑定的手机号", [this] {
            m_status->showLoading();
            loadProfile();
        });
    }
}

Task<std::optional<QString>> BindPhonePage::phoneToVerify()
{
    if (m_flow == Flow::verifyNew) {
        if (m_newPhone.isEmpty())
            ToastUtil::show("新手机号无效");
        co_return m_newPhone.isEmpty() ? std::nullopt : std::optional(m_newPhone);
    }
    const QString bound = boundPhone();
    if (bound.isEmpty()) {
        ToastUtil::show("原手机号无效");
        co_return std::nullopt;
    }
    const auto phone = co_await security::completePhone(this, bound);
    // Keeps the completed number, because verifyOldPhone and changePhone are given it later and
    // the profile may hold only a masked one. A dialog without a result leaves the former value.
    if (phone)
        m_smsPhone = phone;
    co_return phone;
}

void BindPhonePage::next()
{
    const QString phone = m_newPhoneField->text().trimmed();
    if (phone.isEmpty())
        return ToastUtil::show("请输入新手机号");
    // Set before show, which writes it into the notice and destination, and before sendAnew, for
    // which phoneToVerify reads it.
    m_newPhone = phone;
    show(Flow::verifyNew);
    // A number corrected within the minute gets its own code.
    m_entry->resend()->sendAnew();
}

Task<> BindPhonePage::submit(QString code)
{
    // A code completed in another flow, or without a bound number in verifyCurrent, is dropped.
    if (m_flow == Flow::verifyCurrent && !boundPhone().isEmpty())
        co_await checkCurrent(code);
    else if (m_flow == Flow::verifyNew)
        co_await bindNew(code);
}

Task<> BindPhonePage::checkCurrent(QString code)
{
    // m_smsPhone is filled when a code is requested, so without it there is no full number to
    // check the digits against.
    if (!m_smsPhone)
        co_return ToastUtil::show("请先获取验证码");
    try {
        co_await AuthApiService::verifyOldPhone(*m_smsPhone, code);
    } catch (const std::exception& error) {
        m_entry->clearCode();
        co_return ToastUtil::show("验证原手机号失败: " + errorText(error));
    }
    // changePhone is given this code again together with the new one, so it must outlive the step.
    m_oldCode = code;
    // The same entry serves the next step, so its button and digits are reset before enterNew
    // shows; otherwise the old code would still fill the boxes for the new number.
    m_entry->resend()->reset();
    m_entry->clearCode();
    show(Flow::enterNew);
}

Task<> BindPhonePage::bindNew(QString code)
{
    // One answer settles both the request and the ending: with a number already bound it is
    // changePhone and a new sign-in, without one it is bindPhone and the success step.
    const bool changes = !boundPhone().isEmpty();
    try {
        // A change has come through checkCurrent, which goes on only with m_smsPhone set and fills
        // m_oldCode.
        if (changes)
            co_await AuthApiService::changePhone(m_smsPhone.value_or(""), m_oldCode, m_newPhone, code);
        else
            co_await AuthApiService::bindPhone(m_newPhone, code);
    } catch (const std::exception& error) {
        m_entry->clearCode();
        co_return ToastUtil::show("绑定新手机号失败: " + errorText(error));
    }
    m_entry->resend()->reset();
    m_entry->clearCode();
    if (changes) {
        ToastUtil::show("手机号换绑成功，请重新登录");
        co_await CurrentUserNotifier::instance().logout();
        routerProvider().go("/login");
        co_return;
    }
    // The signed-in profile is refreshed first because loadProfile falls back on it when its own
    // request fails.
    co_await CurrentUserNotifier::instance().refreshSelfInfo();
    co_await loadProfile();
    // Comes after loadProfile, which shows m_flow, still verifyNew until here, and brings the
    // number this step displays.
    show(Flow::newBindSuccess);
}

} // namespace ondrel
