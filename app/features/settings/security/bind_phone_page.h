#pragma once

#include "core/common/json.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class AvatarWidget;
class StatusView;
class Text;
class TextField;

namespace security {
class SmsCodeEntry;
}

/// Binds a number to an account without one, or changes it once both the current and the new number have been proved.
class BindPhonePage : public AppScaffold {
public:
    BindPhonePage();

private:
    enum class Flow { currentBind, verifyCurrent, enterNew, verifyNew, newBindSuccess };

    QWidget* buildCurrentView();
    QWidget* buildEnterNewView();
    void show(Flow flow);
    void back();
    QString boundPhone() const;

    Task<> loadProfile();
    Task<std::optional<QString>> phoneToVerify();
    void next();
    Task<> submit(QString code);
    Task<> checkCurrent(QString code);
    Task<> bindNew(QString code);

    CustomAppBar* m_bar = new CustomAppBar("更换绑定");
    Flow m_flow = Flow::currentBind;
    std::optional<Json> m_profile;
    QString m_newPhone;
    /// The current number as the user completed it.
    std::optional<QString> m_smsPhone;
    QString m_oldCode;

    StatusView* m_status;
    AvatarWidget* m_avatar;
    Text* m_phoneText;
    Button* m_bindButton;
    Button* m_doneButton;
    TextField* m_newPhoneField;
    QWidget* m_current;
    QWidget* m_enterNew;
    security::SmsCodeEntry* m_entry;
};

} // namespace ondrel
