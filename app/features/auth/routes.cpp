#include "features/auth/routes.h"

#include "features/auth/desktop_login_page.h"
#include "features/auth/forgot_password_page.h"
#include "features/auth/login_page.h"
#include "features/auth/register_page.h"
#include "features/auth/risk_verification_page.h"

namespace ondrel {

namespace {

bool isAdding(const RouteRequest& request)
{
    return request.query["mode"].text() == u"add";
}

QWidget* login(const RouteRequest& request)
{
    const bool adding = isAdding(request);
    // A saved account that signed out comes back with its name filled in.
    const QString account = adding ? request.query["account"].text() : QString();
    return auth::byLayout([adding, account] { return new DesktopLoginPage(adding, account); },
                          [adding, account] { return new LoginPage(adding, account); });
}

QWidget* registration(const RouteRequest&)
{
    return auth::byLayout([] { return new DesktopRegisterPage; }, [] { return new RegisterPage; });
}

} // namespace

RouteTable authRoutes()
{
    return {
        {"/login", login, Transition::Fade},
        {"/register", registration},
        {"/forgot_password", [](const RouteRequest& request) { return new ForgotPasswordPage(isAdding(request)); }},
        {"/risk_verification",
         [](const RouteRequest& request) { return new RiskVerificationPage(request.extra.json()); }},
    };
}

} // namespace ondrel
