#pragma once

#include "features/mall/pages/vip_levels.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class Icon;
class PackageTile;
class StatusView;
class Text;
class VipCardPager;

/// "会员中心": a card for each membership level, the packages of the level shown, its privileges, and the purchase
/// with the pay password. It closes with true once a membership has been bought.
class VipCenterPage : public AppScaffold {
public:
    VipCenterPage();

private:
    QWidget* header();
    QWidget* bottomBar();
    Task<> loadCommodities();
    Task<> handlePurchase();
    void openCustomerService();
    void showLevels(QList<vipLevels::Level> levels);
    /// Shows the packages, privileges and amount of the card in the middle.
    void present();
    /// Marks the chosen package and shows its price.
    void showSelection();
    void selectPackage(int index);
    void setAgreed(bool agreed);

    const vipLevels::Level* currentLevel() const;
    const vipLevels::Package* currentPackage() const;

    QList<vipLevels::Level> m_levels = vipLevels::offline();
    int m_selectedPackageIndex = 0;
    bool m_agreed = true;
    bool m_isLoading = true;
    bool m_purchasing = false;

    VipCardPager* m_pager;
    StatusView* m_status;
    QWidget* m_packages;
    QList<PackageTile*> m_tiles;
    QWidget* m_privileges;
    Icon* m_tick;
    Text* m_amount;
    Button* m_buy;
};

} // namespace ondrel
