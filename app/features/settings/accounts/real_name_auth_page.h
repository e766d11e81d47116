#pragma once

#include "features/settings/accounts/real_name_rules.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class PhotoSlot;
class TextField;

/// "实名认证": the state of the last submission, or the form that sends a new one.
class RealNameAuthPage : public AppScaffold {
public:
    RealNameAuthPage();

private:
    Task<> loadAuthInfo();
    Task<> pickAndUploadImage(PhotoSlot* slot);
    Task<> submit();
    void showState();
    QWidget* formView();
    QWidget* statusView();

    bool m_loading = true;
    bool m_submitting = false;
    bool m_showForm = false;
    Json m_record;
    RealNameRules::Form m_form;

    TextField* m_name = nullptr;
    TextField* m_idNumber = nullptr;
    Button* m_submit = nullptr;
};

} // namespace ondrel
