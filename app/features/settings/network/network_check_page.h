#pragma once

#include "features/settings/network/network_check_rules.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class ProgressBar;
class Text;

/// "网络检测": five checks in a row over connections of the page's own, a conclusion, and a report to copy for
/// customer service. A run ends with the page.
class NetworkCheckPage : public AppScaffold {
public:
    NetworkCheckPage();

private:
    Task<> run();
    Task<bool> checkInternet();
    Task<NetworkCheck::PingStat> ping(QUrl address);
    Task<> checkSocket();
    Task<> checkSpeed();
    void step(const QString& text, double progress);
    void add(const NetworkCheck::Item& item);
    void showState();

    bool m_running = false;
    QList<NetworkCheck::Item> m_items;
    NetworkCheck::Conclusion m_conclusion;
    QString m_report;

    QWidget* m_progress = nullptr;
    ProgressBar* m_bar = nullptr;
    Text* m_step = nullptr;
    QWidget* m_conclusionCard = new QWidget;
    QWidget* m_results = new QWidget;
    Button* m_again = nullptr;
    Button* m_copy = nullptr;
};

} // namespace ondrel
