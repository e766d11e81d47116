#pragma once

#include "core/common/json.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class PackageCell;
class StatusView;
class Surface;
class Text;
class TextField;

/// "充值": the coin balance, a grid of packages and a custom amount. Confirming sends a recharge card to customer
/// service and opens that chat.
class RechargePage : public AppScaffold {
public:
    RechargePage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Task<> start();
    Task<> loadPackages();
    void showPackages(QJsonArray packages);
    void select(int index);
    void present();
    void confirm();
    Task<> recharge(Json package);

    StatusView* m_status;
    Text* m_balance;
    Surface* m_customBox;
    Text* m_customPrefix;
    TextField* m_custom;
    QWidget* m_grid;
    Button* m_confirm;
    QList<PackageCell*> m_cells;
    QJsonArray m_packages;
    /// -1 while the custom amount is chosen.
    int m_selected = 0;
};

} // namespace ondrel
