#include "features/mall/pages/mall_page.h"

#include "features/mall/pages/mall_tab_row.h"
#include "features/mall/pages/tabs/decoration_tab.h"
#include "features/mall/pages/tabs/number_plaza_tab.h"
#include "shared/kit/text.h"
#include "shared/navigation/navigator.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"

#include <QBoxLayout>

namespace ondrel {

const QStringList MallPage::tabTitles{"靓号广场", "头像挂件", "聊天背景", "聊天气泡", "个性头像"};

MallPage::MallPage() : AppScaffold({.constrainOnDesktop = true})
{
    m_back = new IconButton("arrow_back_ios_new", "返回", [this] { ResponsiveUtil::pop(this); }, 20, colors::text);
    QSizePolicy keepRoom = m_back->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_back->setSizePolicy(keepRoom);
    auto* owned = new IconButton(
        "assets/images/me/shangcheng/user.png", "我的物品", [this] { ResponsiveUtil::push(this, Path("/my_goods")); },
        24, colors::none);
    m_tabs = new MallTabRow(tabTitles, [this](int index) { selectTab(index); });
    m_content = new QWidget;
    auto* column = Column{
        Row{Padding{8, 6, 8, 6}, m_back, Expanded{new Text("Ondrel商城", styles::title, {1, Qt::AlignHCenter})}, owned},
        m_tabs,
        Expanded{
            m_content}}.toWidget();
    new QVBoxLayout(m_content);
    m_content->layout()->setContentsMargins({});
    setBody(limitedWidth(column, 640));
    desktopLayoutProvider().watch(this, [this](bool) { showBackWhereItLeads(); });
    selectTab(0);
}

void MallPage::showEvent(QShowEvent* event)
{
    AppScaffold::showEvent(event);
    showBackWhereItLeads();
}

void MallPage::showBackWhereItLeads()
{
    // On the desktop the mall may be the first page of its pane, with nowhere to go back to.
    const Navigator* navigator = Navigator::of(this);
    m_back->setVisible(!ResponsiveUtil::isDesktop() || (navigator && navigator->canPop()));
}

void MallPage::selectTab(int index)
{
    // The tab shown stays as it is; only another one starts anew.
    if (index != m_currentTab || !m_tab) {
        m_currentTab = index;
        m_tabs->setCurrent(index);
        discard(std::exchange(m_tab, buildCurrentTab()));
        m_content->layout()->addWidget(m_tab);
    }
    // Centred in the row: on the desktop the page, and so the row, is much narrower than the window.
    m_tabs->scrollToTab(index, m_tabs->viewport()->width());
}

QWidget* MallPage::buildCurrentTab() const
{
    using namespace palette::mallPage;
    switch (m_currentTab) {
    case 0: return new NumberPlazaTab(plazaCard, plazaTitle, plazaSubtitle);
    case 1: return new AvatarPendantTab;
    case 2: return new ChatBackgroundTab;
    case 3: return new ChatBubbleTab;
    case 4: return new CustomAvatarTab;
    default: return new QWidget;
    }
}

} // namespace ondrel
