#pragma once

#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class IconButton;
class MallTabRow;

/// "Ondrel商城": the number plaza and the four decoration tabs under one row of titles. Only the selected tab exists,
/// so selecting one starts it anew. It always opens on the plaza.
class MallPage : public AppScaffold {
public:
    static const QStringList tabTitles;

    MallPage();

    int currentTab() const { return m_currentTab; }
    void selectTab(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildCurrentTab() const;
    void showBackWhereItLeads();

    int m_currentTab = 0;
    IconButton* m_back;
    MallTabRow* m_tabs;
    QWidget* m_content;
    QWidget* m_tab = nullptr;
};

} // namespace ondrel
