#pragma once

#include "shared/widgets/window/app_scaffold.h"

class QScrollBar;

namespace ondrel {

class MeProfileHeader;
class Text;

/// The Me tab's column: the own card, the wallet and the menu. In a narrow window each entry opens its page over the
/// window; on the desktop it shows in the pane beside the column, and the service chat in the conversations tab.
class MePage : public AppScaffold {
public:
    MePage();

    /// What a tap on an entry does.
    void open(const QString& route);

private:
    QWidget* buildColumn(bool desktop);
    QWidget* buildTitleRow();
    QWidget* buildBanners();
    QWidget* buildWallet();
    QWidget* buildMenu(bool desktop);
    void showProfile();
    void showBalance();
    void showReviewMode();
    void requestBalanceOnce();
    void shareApp();

    MeProfileHeader* m_header = nullptr;
    QWidget* m_banners = nullptr;
    QWidget* m_wallet = nullptr;
    Text* m_balance = nullptr;
    IconButton* m_eye = nullptr;
    QWidget* m_newVersion = nullptr;
    QWidget* m_backdrop = nullptr;
    QScrollBar* m_scrollBar = nullptr;
    QString m_background;
    bool m_balanceVisible = false;
    /// The account whose balance this tab has asked for since the signed-in user last changed.
    QString m_balanceRequestedFor;

    friend class MeBackdrop;
};

} // namespace ondrel
