#pragma once

#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class Text;
class TextField;

/// Sets or changes the six digits that every payment asks for; a text message to the bound number is the proof.
class SetPayPasswordPage : public AppScaffold {
public:
    SetPayPasswordPage();

private:
    void showProfile();
    Task<std::optional<QString>> phoneToVerify();
    Task<> submit();

    CustomAppBar* m_bar = new CustomAppBar("设置支付密码");
    Text* m_phone;
    TextField* m_code;
    TextField* m_payPassword;
    TextField* m_confirmation;
    Button* m_submit;
};

} // namespace ondrel
