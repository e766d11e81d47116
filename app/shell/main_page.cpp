/*
 * Builds the main window's content: four tabs, each a split view with a list on one side and a
 * pane drawn from that tab's selection on the other. Control runs through shared providers: the
 * constructor subscribes to the badge counts, the layout and the current tab, and the rail or bar
 * is handed the same tab provider, so switching a tab ends in `showTab`. A change between wide and
 * narrow goes through `layOut`, which first carries an open chat across, because the wide layout
 * keeps it as a selection and the narrow one as a route on the root navigator.
 */
#include "shell/main_page.h"

#include "core/common/session_id_util.h"
#include "services/account/current_user_notifier.h"
#include "services/contacts/contact_badge_provider.h"
#include "services/feedback/feedback_util.h"
#include "services/message/message_providers.h"
#include "services/moments/orbiel_badge.h"
#include "shared/navigation/desktop_nested_navigator.h"
#include "shared/navigation/responsive_util.h"
#include "shared/navigation/router.h"
#include "shared/utils/tap_feedback.h"
#include "shared/widgets/toast_util.h"
#include "shared/widgets/window/desktop_empty_panel.h"
#include "shared/widgets/window/desktop_nav_rail.h"
#include "shared/widgets/window/ondrel_hydro_glass_nav_bar.h"
#include "shared/widgets/window/split_view.h"

#include <QLayout>

namespace ondrel {

namespace {

using Selected = std::optional<QString>;

// Turns a stored selection into a route. "group_info:7" gives `/group_info` with the id 7, split
// at the first colon only.
Path contactRoute(const QString& selection)
{
    // An id may hold a colon itself.
    const QString id = selection.mid(selection.indexOf(':') + 1);
    if (selection.startsWith(u"user_profile:"))
        return Path("/user_profile?isSelf=false").with("id", id);
    if (selection.startsWith(u"group_info:"))
        return Path("/group_info").with("id", id);
    // Without a known prefix the selection is itself a route and gets a leading slash if it lacks
    // one: "a/b" becomes "/a/b".
    return Path::parse(selection.startsWith('/') ? selection : '/' + selection);
}

QWidget* conversationPane(const Selected& sessionId)
{
    // Tested before the general case, which would open the notices as an ordinary chat. An empty
    // selection equals no id, so it falls through both tests to the empty panel.
    if (sessionId == SessionIdUtil::systemNotification)
        return getPageForRoute("/chat_system");
    if (sessionId)
        return getPageForRoute(Path("/chat").with("id", *sessionId));
    return new DesktopEmptyPanel("assets/images/default/chat_empty.png", "Ondrel - 精彩沟通每一天",
                                 "在左侧选择一个联系人开始聊天");
}

QWidget* contactPane(const Selected& selection)
{
    if (!selection)
        return new DesktopEmptyPanel("assets/images/default/friend_empty.png", "翎友 - 发现生活精彩",
                                     "在左侧选择一项查看其内容");
    // The callback clears the contact id along with the route; clearing the route alone would
    // leave an id selected with no pane for it.
    return new DesktopNestedNavigator(contactRoute(*selection), [] {
        selectedContactRouteProvider().set({});
        selectedContactIdProvider().set({});
    });
}

QWidget* discoverPane(const Selected& route)
{
    if (route)
        return new DesktopNestedNavigator(Path::parse(*route), [] { selectedDiscoverRouteProvider().set({}); });
    return new DesktopEmptyPanel("assets/images/default/circle_empty.png", "发现 - 精彩大千世界",
                                 "在左侧选择一项查看其内容");
}

QWidget* mePane(const Selected& route)
{
    if (route)
        return new DesktopNestedNavigator(Path::parse(*route), [] { selectedMeMenuRouteProvider().set({}); });
    return new Surface({colors::pane});
}

struct Tab {
    /// The feature that owns a tab's list registers it under this route.
    const char* listRoute;
    // A function rather than a reference, so the table can be `constexpr` and the provider is
    // first asked for when `showTab` builds the tab.
    Selection& (*selection)();
    QWidget* (*buildPane)(const Selected&);
};

// The position is the tab's index everywhere: in `currentTabProvider`, `m_badges` and `m_tabs`.
// `moveOpenChat` counts on chats being 0 and the constructor on discover being 2, so a new order
// must change those too.
constexpr Tab tabs[mainTabCount] = {
    {"/conversations", selectedSessionIdProvider, conversationPane},
    {"/contacts", selectedContactRouteProvider, contactPane},
    {"/discover", selectedDiscoverRouteProvider, discoverPane},
    {"/me", selectedMeMenuRouteProvider, mePane},
};

void signOut()
{
    CurrentUserNotifier::instance().logout();
    ToastUtil::show("已安全退出登录");
}

} // namespace

MainPage::MainPage()
{
    FeedbackUtil::init();
    installTapFeedback();
    totalUnreadCountProvider().watch(this, [this](int count) { m_badges[0].set(count); });
    contactBadgeProvider().watch(this, [this](const ContactBadgeState& badge) { m_badges[1].set(badge.total()); });
    // Every count from 100 on shows as "99+", so a burst of notices beyond it repaints nothing.
    const auto showDiscoverBadge = [this] {
        const int count = std::min(orbielUnreadCountProvider().get(), 100);
        m_badges[2].set(showDiscoverTabBadgeProvider().get() ? count : 0);
    };
    // Both providers lead to the same function, since the badge depends on the switch as well as
    // on the count.
    showDiscoverTabBadgeProvider().listen(this, showDiscoverBadge);
    orbielUnreadCountProvider().watch(this, showDiscoverBadge);
    desktopLayoutProvider().watch(this, [this](bool desktop) { layOut(desktop); });
    currentTabProvider().watch(this, [this](int index) {
        showTab(index);
        if (index == 2)
            orbielBadgeProvider().markDiscoverTabVisited();
    });
}

void MainPage::layOut(bool desktop)
{
    // The old value is empty on the first call, so `value_or` makes it equal to the new one and
    // nothing moves. Only a real change, such as false to true, moves the chat.
    if (std::exchange(m_desktop, desktop).value_or(desktop) != desktop)
        moveOpenChat(desktop);
    if (desktop) {
        auto* rail = new DesktopNavRail(currentTabProvider(), m_badges, signOut);
        // Both arrangements take the same `m_tabArea`, so the tabs built so far carry over and
        // only the navigation around them is made anew.
        Row{rail, divider(Qt::Vertical), Expanded{m_tabArea}}.attachTo(this);
    } else {
        Column{Expanded{m_tabArea}, new OndrelHydroGlassNavBar(currentTabProvider(), m_badges)}.attachTo(this);
    }
}

void MainPage::moveOpenChat(bool desktop)
{
    Navigator* root = routerProvider().navigator();
    if (!root)
        return;
    const QList<Layer*> layers = root->layers();
    if (!desktop) {
        const Selected& selected = selectedSessionIdProvider().get();
        // Pushes the chat only when it was in view: the chat tab is current, a session is selected
        // and no page lies over the main page.
        if (currentTabProvider().get() == 0 && selected && layers.size() == 1)
            routerProvider().push(selected == SessionIdUtil::systemNotification ? Path("/chat_system")
                                                                                : Path("/chat").with("id", *selected));
        return;
    }
    // The pages opened over the chat go with it.
    for (qsizetype index = layers.size() - 1; index > 0; --index) {
        const Path route = Path::parse(layers[index]->route);
        const bool isSystem = route.path() == u"/chat_system";
        if (route.path() != u"/chat" && !isSystem)
            continue;
        const QString id = route.query().first("id", "sessionId").text("1");
        selectedSessionIdProvider().set(isSystem ? SessionIdUtil::systemNotification
                                                 : resolveSessionId(id, currentUserId()));
        currentTabProvider().set(0);
        // Asks the navigator for its size each time, because `layers` is a copy from before the
        // pops. For a chat at index 1 of three layers, two pops leave the main page alone.
        while (root->layers().size() > index)
            root->pop();
        return;
    }
}

void MainPage::showTab(int index)
{
    // `at` throws on an index outside the tabs, before the unchecked accesses below.
    if (!m_tabs.at(index)) {
        const Tab& tab = tabs[index];
        m_tabs[index] = new SplitView(getPageForRoute(tab.listRoute), tab.selection(), tab.buildPane);
        m_tabArea->layout()->addWidget(m_tabs[index]);
    }
    // Tabs not yet visited are null. The others are hidden rather than deleted, so they keep their
    // state.
    for (QWidget* tab : m_tabs)
        if (tab && tab != m_tabs[index])
            tab->hide();
    m_tabs[index]->show();
}

} // namespace ondrel
