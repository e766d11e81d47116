#pragma once

#include "features/profile/cards/share_card_page.h"

namespace ondrel {

/// "APP下载": a card of the program itself with the code of its download page. It is the same for everybody.
class AppDownloadPage : public ShareCardPage {
public:
    AppDownloadPage();

protected:
    QWidget* badge() const override;
    QWidget* rows(bool picture) const override;
};

} // namespace ondrel
