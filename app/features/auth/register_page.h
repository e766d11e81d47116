#pragma once

#include "features/auth/form_pieces.h"

namespace ondrel {

/// Registration in a narrow window.
class RegisterPage : public auth::FormPage {
public:
    RegisterPage();
};

class DesktopRegisterPage : public auth::CardPage {
public:
    DesktopRegisterPage();
};

} // namespace ondrel
