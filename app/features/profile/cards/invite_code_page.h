#pragma once

#include "features/profile/cards/card_rules.h"
#include "features/profile/cards/share_card_page.h"

namespace ondrel {

/// "邀请码": the signed-in user's invite code, with the code of the download page that a friend scans before
/// registering with it.
class InviteCodePage : public ShareCardPage {
public:
    InviteCodePage();

protected:
    QWidget* badge() const override;
    QWidget* rows(bool picture) const override;

private:
    void refresh();

    InviteCard m_card;
    bool m_shown = false;
};

} // namespace ondrel
