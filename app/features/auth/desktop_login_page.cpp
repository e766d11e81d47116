#include "features/auth/desktop_login_page.h"

#include "features/auth/qr_login_panel.h"
#include "features/auth/sign_in.h"
#include "shared/kit/paint.h"
#include "shared/kit/text.h"
#include "shared/navigation/router.h"
#include "shared/widgets/bouncing_button.h"
#include "shared/widgets/toast_util.h"

#include <QPainterPath>

namespace ondrel {

namespace {

class CornerBadge : public Pressable {
public:
    explicit CornerBadge(State<bool>& isQrMode) : Pressable({}, [&isQrMode] { isQrMode.set(!isQrMode.get()); })
    {
        setFixedSize(60, 60);
        isQrMode.watch(this, [this](bool qrMode) {
            m_icon = qrMode ? "computer" : "qr_code_scanner";
            setLabel(qrMode ? "使用账号登录" : "使用扫码登录");
            setToolTip(accessibleName());
        });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainterPath corner({0, 0});
        corner.arcTo(QRectF(width() - 40, 0, 40, 40), 90, -90);
        corner.lineTo(width(), height());
        SmoothPainter painter(this);
        painter.fillPath(corner, colors::primary.faded(0.85 + 0.15 * hoverShare()).get());
        paintIcon(painter, QRectF(width() - 27, 9, 18, 18), m_icon, colors::white);
        paintFocusRing(painter, rect());
    }

private:
    QString m_icon;
};

IconButton* themeToggle()
{
    auto* toggle =
        new IconButton({}, {}, [] { themeModeProvider().set(Theme::isDark() ? ThemeMode::Light : ThemeMode::Dark); });
    Theme::revision().watch(toggle, [toggle] {
        toggle->setIcon(Theme::isDark() ? "light_mode" : "dark_mode", colors::secondaryText);
        toggle->setLabel(Theme::isDark() ? "切换到浅色模式" : "切换到深色模式");
        toggle->setToolTip(toggle->accessibleName());
    });
    return toggle;
}

} // namespace

DesktopLoginPage::DesktopLoginPage(bool adding, const QString& account) : CardPage({420, 540})
{
    m_accountTab = buildAccountLayout(adding);
    QWidget* back =
        adding ? new IconButton("arrow_back_ios_new", "返回", [this] { Navigator::close(this); }, 18) : nullptr;
    Column{Row{Gap{12}, back, themeToggle(), Stretch{}, new CornerBadge(m_isQrMode)},
           Expanded{Column{Padding{44, 0, 44, 24}, auth::brand(true), Stretch{}, m_qrTab, m_accountTab, Stretch{},
                           m_agreement}}}
        .attachTo(card());
    if (!adding)
        m_account->setText(rememberedAccount());
    if (!account.isEmpty()) {
        m_account->setText(account);
        m_isQrMode.set(false);
    }
    m_isQrMode.watch(this, [this](bool qrMode) { setQrMode(qrMode); });
}

QWidget* DesktopLoginPage::buildAccountLayout(bool adding)
{
    const Action submit = [this] { signIn(); };
    auth::submitOnEnter({m_account, m_password}, submit);
    return Column{Spacing{14},
                  new Text("账号登录", styles::title, centered),
                  Gap{4},
                  m_account,
                  m_password,
                  Gap{4},
                  new BouncingButton("登录", submit, 46),
                  Row{linkButton("注册账号", [adding] { routerProvider().push(signInRoute("/register", adding)); }),
                      Stretch{},
                      linkButton(
                          "忘记密码?", [] { ToastUtil::show("找回密码请在手机端操作"); }, 13, colors::hint)}}
        .toWidget();
}

void DesktopLoginPage::setQrMode(bool qrMode)
{
    Column{qrMode ? new QrLoginPanel : nullptr}.attachTo(m_qrTab);
    m_qrTab->setVisible(qrMode);
    m_accountTab->setVisible(!qrMode);
    m_agreement->setVisible(!qrMode);
    if (!qrMode)
        (m_account->text().isEmpty() ? m_account : m_password)->setFocus();
}

Task<> DesktopLoginPage::signIn()
{
    const QString account = m_account->text().trimmed(), password = m_password->text().trimmed();
    if (!passes({{m_agreement->agreed(), m_agreement->reminder()},
                 {!account.isEmpty() && !password.isEmpty(), "手机号或密码不能为空"}}))
        co_return;
    co_await m_signIn.restart();
    if (co_await handleLoginResult(this, co_await AuthApiService::login(account, password), {account, password}))
        finishSignIn("登录成功！", lastLoginAccountKey, account);
}

} // namespace ondrel
