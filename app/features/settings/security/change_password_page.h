#pragma once

#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class TextField;

/// Changes the login password after a text-message code; the user stays signed in.
class ChangePasswordPage : public AppScaffold {
public:
    ChangePasswordPage();

private:
    Task<> submit();

    TextField* m_phone;
    TextField* m_code;
    TextField* m_oldPassword;
    TextField* m_newPassword;
    TextField* m_confirmation;
    Button* m_submit;
};

} // namespace ondrel
