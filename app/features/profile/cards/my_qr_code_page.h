#pragma once

#include "features/profile/cards/card_rules.h"
#include "features/profile/cards/share_card_page.h"

namespace ondrel {

/// "我的二维码": the signed-in user's card with the code that another user scans to add them.
class MyQrCodePage : public ShareCardPage {
public:
    MyQrCodePage();

protected:
    QWidget* badge() const override;
    QWidget* rows(bool picture) const override;

private:
    void refresh();

    PersonalCard m_card;
    bool m_shown = false;
};

} // namespace ondrel
