#pragma once

#include "shared/widgets/window/app_scaffold.h"

class QStackedWidget;

namespace ondrel {

class Tabs;

/// "购买记录": the mall's purchases by kind. It asks the server nothing: each tab shows its sample rows.
class PurchaseHistoryPage : public AppScaffold {
public:
    PurchaseHistoryPage();

    /// The sample pictures, on the storage host.
    static QStringList samplePictures();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildGoodsList(const QString& title);
    QWidget* buildPremiumNumberList();

    Tabs* m_tabs;
    QStackedWidget* m_pages;
    std::optional<QPoint> m_pressAt;
};

} // namespace ondrel
