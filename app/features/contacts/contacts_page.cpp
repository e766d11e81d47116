/*
 * Builds the contacts page, with a search field, entry rows and two tabs for friends and groups,
 * and keeps it in step with the providers. A change in a provider leads to showFriends or
 * showGroups, which build sections, flatten them into rows with m_closed and choose between
 * skeleton, error and content. Syncing runs beside this: startContactsSync and checkAndSyncGroups
 * pick an incremental sync or a full bootstrap, and during a bootstrap a loading flag keeps the
 * skeleton up. Taps set the side pane's route on desktop and push a page elsewhere.
 */
#include "features/contacts/contacts_page.h"

#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/group_store.h"
#include "features/contacts/contacts_list.h"
#include "features/contacts/entry_row.h"
#include "services/account/account_providers.h"
#include "services/contacts/contact_badge_provider.h"
#include "services/contacts/contacts_provider.h"
#include "services/contacts/friend_groups.h"
#include "services/sync/sync_service.h"
#include "shared/kit/app_refresh_indicator.h"
#include "shared/kit/list_status.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/tabs.h"
#include "shared/kit/text.h"
#include "shared/navigation/menu.h"
#include "shared/navigation/responsive_util.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/add_menu.h"
#include "shared/widgets/images/shimmer_widget.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/search_bar_widget.h"
#include "shared/widgets/toast_util.h"

#include <QLineEdit>
#include <QScrollBar>

namespace ondrel {

namespace {

// Each tap on the load-more row raises the friend limit by this much.
constexpr int windowStep = 50;
// The value of currentTabProvider that stands for this page. The Tab values below number the two
// tabs inside it and must not be mixed up with it.
constexpr int contactsTab = 1;
enum Tab { friendsTab, groupsTab };

QString searchHint()
{
    return Theme::isDark() ? "搜索用户/群聊" : "搜索账号/手机号";
}

QWidget* skeletonList(const QString& name)
{
    Column rows;
    for (int row = 0; row < 8; ++row) {
        const Column lines{Spacing{8}, Row{new ShimmerWidget(row % 2 ? 130 : 100, 16, 8), Stretch{}},
                           Row{new ShimmerWidget(80, 12, 6), Stretch{}}};
        rows.add(Row{Padding{16, 11}, Spacing{14}, new ShimmerWidget(40, 40, 20), Expanded{lines}});
    }
    // In a low window the rows are cut off instead of squeezed.
    auto* view = new ScrollView(rows.add(Stretch{}));
    // Without a scroll bar and disabled, the placeholder does not react to the mouse as the real
    // list would.
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setEnabled(false);
    view->setAccessibleName(name);
    return view;
}

// Handed to the friends area as its refresh action. Without a current user it ends at once and
// syncs nothing.
Task<> refreshFriends()
{
    if (const QString user = currentUserId(); !user.isEmpty())
        co_await SyncService::instance().triggerContactsIncrementalSync(user);
}

Task<> refreshGroups()
{
    if (const QString user = currentUserId(); !user.isEmpty())
        co_await SyncService::instance().triggerGroupIncrementalSync(user);
}

} // namespace

ContactsPage::ContactsPage()
    : AppScaffold({.backgroundColor = colors::page,
                   .showTopBackground = true,
                   .topBackgroundHeightFactor = 0.22,
                   .constrainOnDesktop = false}),
      m_search(new SearchBarWidget(searchHint(), {.onSearch = [this] { search(); }, .useContactsIcon = true})),
      m_newFriends(new EntryRow("xinpengyou", "新的朋友", [this] { openEntry("new_friends"); })),
      m_groupApplications(new EntryRow("qun_shenqing", "群申请", [this] { openEntry("group_applications"); })),
      m_tabs(new Tabs({"分组", "群聊"}, Tabs::Look::Underline, 15)),
      m_friends(buildArea("好友列表", refreshFriends)),
      m_groups(buildArea("群聊列表", refreshGroups)),
      m_groupsEmpty(buildGroupsEmpty())
{
    m_tabs->setMarker("assets/images/contacts/tabs_line.png");
    // The friends tab comes first. Both frames share one column and both expand, so one of them
    // has to be hidden at any time.
    m_groups.frame->hide();
    setBody(Column{listHeader(), Row{Padding{16, 8, 16, 6}, m_search}, buildEntries(),
                   Row{Padding{24, 4, 24, 2}, m_tabs}, Expanded{m_friends.frame}, Expanded{m_groups.frame}});

    // The hint's wording depends on the theme, so it is set again whenever the theme changes.
    Theme::revision().listen(this, [this] { m_search->setHint(searchHint()); });
    contactBadgeProvider().watch(this, [this](const ContactBadgeState& badge) {
        m_newFriends->setCount(badge.friendRequestsCount);
        m_groupApplications->setCount(badge.groupApplicationsCount);
    });
    m_tabs->tapped.listen(this, [this](int tab) {
        showTab(tab);
        if (tab == groupsTab)
            checkAndSyncGroups();
    });
    // Leaving this page's tab drops the typed keyword. The sync is attempted on each change of
    // tab, for startContactsSync checks by itself whether it may run.
    currentTabProvider().listen(this, [this](int tab) {
        if (tab != contactsTab)
            clearSearch();
        startContactsSync();
    });

    for (ContactsList* list : {m_friends.list, m_groups.list}) {
        list->tappedRow.listen(this, [this](const ContactsRow& row, QPoint) { tapped(row); });
        list->longPressedRow.listen(this, [this](const ContactsRow& row, QPoint) {
            // A row without a friend group id has nothing to manage, so a long press on it does
            // nothing.
            if (row.friendGroupId)
                showGroupOptions(row);
        });
        connect(list->verticalScrollBar(), &QScrollBar::sliderPressed, this,
                [this] { m_search->editor()->clearFocus(); });
    }

    // Each of the six providers below supplies an input of friendSections, so a change in one of
    // them rebuilds the friends tab. A new input needs its listener here too, or the rows go
    // stale.
    const auto friends = [this] { showFriends(); };
    friendsStreamProvider().listen(this, friends);
    friendGroupsStreamProvider().listen(this, friends);
    blacklistsStreamProvider().listen(this, friends);
    defaultFriendsCountStreamProvider().listen(this, friends);
    friendsCountStreamProvider().listen(this, friends);
    rawUserProfileProvider().listen(this, friends);
    groupSummariesStreamProvider().listen(this, [this] { showGroups(); });
    // The first calls show what the providers hold already, without waiting for one of them to
    // change.
    showFriends();
    showGroups();
    startContactsSync();
}

QWidget* ContactsPage::buildEntries()
{
    // The other two entries are members because their badge counts change later; this one has no
    // count, so a local pointer is enough.
    auto* announcements = new EntryRow("xitong_guanggao", "系统公告", [this] { openEntry("chat_system"); });
    return Column{Padding{0, 4}, m_newFriends, m_groupApplications, announcements}.toWidget();
}

// The status view wraps the list, and the skeleton is its sibling in one column. Both expand, so
// showFriends and showGroups must keep at most one of them visible, or they would split the
// height. The refresh header goes around the whole body and therefore covers the skeleton as well.
ContactsPage::Area ContactsPage::buildArea(const QString& name, std::function<Task<>()> refresh)
{
    auto* list = new ContactsList(name);
    auto* status = new StatusView(list);
    QWidget* skeleton = skeletonList("正在加载" + name);
    skeleton->hide();
    QWidget* body = Column{Expanded{status}, Expanded{skeleton}}.toWidget();
    auto* frame = (new AppRefreshIndicator(list, body))->ballPulseHeader(std::move(refresh));
    return {list, status, skeleton, frame};
}

// Puts its widget into the body of the groups area, so m_groups must be built already. Members are
// initialised in the order of their declaration, which means that m_groups has to be declared
// before m_groupsEmpty.
QWidget* ContactsPage::buildGroupsEmpty()
{
    auto* create = new Button("创建群聊", [] { routerProvider().push("/create_group"); }, {.height = 38});
    QWidget* empty = Column{Padding{32, 40},
                            Spacing{10},
                            Stretch{},
                            Centered{emblem("groups", colors::primary, 64)},
                            Gap{6},
                            new Text("还没有群聊", styles::subtitle, {.align = Qt::AlignHCenter}),
                            new Text("创建或加入群聊，与朋友们一起畅聊吧", styles::secondary,
                                     {.maxLines = 0, .align = Qt::AlignHCenter}),
                            Gap{10},
                            Centered{sized(create, 140, 38)},
                            Stretch{2}}
                         .toWidget();
    // The status view's parent is the column made in buildArea, so the empty view becomes a third
    // sibling there, and showGroups switches between the three.
    m_groups.status->parentWidget()->layout()->addWidget(empty);
    empty->hide();
    return empty;
}

void ContactsPage::showFriends()
{
    const auto& friends = friendsStreamProvider().get();
    const auto& friendGroups = friendGroupsStreamProvider().get();
    // The counts follow a moment later; they only add the load-more row at the end.
    const bool loading = friends.isLoading || friendGroups.isLoading || m_isLoadingFriends;
    // When both streams have failed, the error of the friends is the one shown.
    const QString error = !friends.error.isEmpty()        ? "加载好友列表出错: " + friends.error
                          : !friendGroups.error.isEmpty() ? "加载分组列表出错: " + friendGroups.error
                                                          : QString();
    // While a wider window loads, the rows stay as they were beneath the placeholders, and so does their place.
    if (!loading) {
        // The sections are kept so that tapped can fold and unfold them without asking the
        // providers again.
        m_friendSections = friendSections({.owner = currentUserId(),
                                           .friends = friends.get(),
                                           .friendGroups = friendGroups.get(),
                                           .blacklist = blacklistsStreamProvider()->get(),
                                           .defaultCount = defaultFriendsCountStreamProvider()->get(),
                                           .storedCount = friendsCountStreamProvider()->get(),
                                           .profile = rawUserProfileProvider().get()});
        m_friends.list->setItems(flatten(m_friendSections, m_closed));
    }
    // hasItems ignores how many friends there are: this tab has no empty view, so a finished load
    // without a friend still counts as having items.
    const ListStatus status = statusOf({.loading = loading, .hasItems = !loading, .error = error});
    m_friends.skeleton->setVisible(status == ListStatus::Loading);
    m_friends.status->setVisible(status != ListStatus::Loading);
    if (status == ListStatus::Error)
        m_friends.status->showEmpty(error, "assets/images/default/data_empity.png");
    else
        m_friends.status->showContent();
}

void ContactsPage::showGroups()
{
    const auto& groups = groupSummariesStreamProvider().get();
    const bool loading = groups.isLoading || m_isLoadingGroups;
    // During a load the old sections and rows stay in place. They are not counted as items
    // meanwhile, because hasItems also requires that loading is over.
    if (!loading) {
        m_groupSections = groupSections(groups.get(), currentUserId());
        m_groups.list->setItems(flatten(m_groupSections, m_closed));
    }
    const QString error = groups.error.isEmpty() ? QString() : "加载群聊列表出错: " + groups.error;
    const ListStatus status =
        statusOf({.loading = loading, .hasItems = !loading && !m_groupSections.isEmpty(), .error = error});
    // Exactly one of three views suits each status: the skeleton, the empty view with its button
    // to create a group, or the status view, which serves both content and errors.
    m_groups.skeleton->setVisible(status == ListStatus::Loading);
    m_groups.status->setVisible(status == ListStatus::Content || status == ListStatus::Error);
    m_groupsEmpty->setVisible(status == ListStatus::Empty);
    if (status == ListStatus::Error)
        m_groups.status->showEmpty(error, "assets/images/default/data_empity.png");
    else
        m_groups.status->showContent();
}

void ContactsPage::showTab(int tab)
{
    m_friends.frame->setVisible(tab == friendsTab);
    m_groups.frame->setVisible(tab == groupsTab);
}

void ContactsPage::tapped(const ContactsRow& row)
{
    switch (row.kind) {
    case ContactsRow::Kind::Header:
        // remove tells whether the section was folded. If it was, it is open now; if not, it is
        // added and thereby folded.
        if (!m_closed.remove(row.section))
            m_closed.insert(row.section);
        // Both tabs share m_closed, so both lists are filled again from their stored sections.
        m_friends.list->setItems(flatten(m_friendSections, m_closed));
        m_groups.list->setItems(flatten(m_groupSections, m_closed));
        return;
    // This only raises the limit, for instance from 50 to 100. The additional rows arrive through
    // showFriends once the friends stream changes.
    case ContactsRow::Kind::LoadMore: return friendLimitProvider().set(friendLimitProvider().get() + windowStep);
    case ContactsRow::Kind::Person:
    case ContactsRow::Kind::Group: return open(row);
    }
}

void ContactsPage::open(const ContactsRow& row)
{
    m_search->editor()->clearFocus();
    // On desktop the list stays in view: the id highlights the row in ContactsList, and the route
    // decides what the pane beside it shows. Both are set together, so that the highlight matches
    // the pane.
    if (ResponsiveUtil::isDesktop()) {
        selectedContactIdProvider().set(selectionIdOf(row));
        selectedContactRouteProvider().set(paneRouteOf(row));
    } else if (row.kind == ContactsRow::Kind::Group) {
        // A row id of "42" opens the chat "group_42", so the ids of group rows must come without
        // that prefix.
        routerProvider().push(Path("/chat").with("id", "group_" + row.id));
    } else {
        routerProvider().push(Path("/user_profile").with("id", row.id));
    }
}

// The route comes without a leading slash. The desktop pane takes "new_friends" as it is, while
// the router is given "/new_friends".
void ContactsPage::openEntry(const QString& route)
{
    if (ResponsiveUtil::isDesktop())
        selectedContactRouteProvider().set(route);
    else
        routerProvider().push(Path::parse('/' + route));
}

void ContactsPage::search()
{
    // Trimming comes first, so a keyword of nothing but spaces gets the toast instead of opening a
    // search.
    const QString keyword = m_search->text().trimmed();
    if (keyword.isEmpty())
        return ToastUtil::show("请输入搜索关键字");
    m_search->editor()->clearFocus();
    routerProvider().push(Path("/global_search").with("keyword", keyword));
}

void ContactsPage::clearSearch()
{
    m_search->setText({});
    m_search->editor()->clearFocus();
}

void ContactsPage::hideEvent(QHideEvent* event)
{
    // A minimised window keeps what was typed; so does a change of layout, which hides the page only for a moment.
    // A page pushed over this one hides it for good.
    if (event->spontaneous())
        return;
    // The check waits until the current event has been handled. By then a change of layout has
    // shown the page again, whereas a pushed page still covers it within a visible window. With
    // `this` as context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() && window()->isVisible())
            clearSearch();
    });
}

// Syncs at most once in the life of a page, on desktop at once and elsewhere only when the
// contacts tab is current. A call that comes too early, or without a user, leaves the flag unset,
// so a later change of tab can still start it.
Task<> ContactsPage::startContactsSync()
{
    const QString user = currentUserId();
    if (user.isEmpty() || m_hasStartedContactsSync ||
        (currentTabProvider().get() != contactsTab && !ResponsiveUtil::isDesktop()))
        co_return;
    // Set before the first co_await, so that a second call returns at once while this one is still
    // reading the cursor.
    m_hasStartedContactsSync = true;
    const auto cursor = co_await SyncService::getCursor(user);
    const int stored = co_await db().read(store::countFriends, user);
    // An incremental sync needs both a point to start from and rows to build on. With a cursor but
    // no stored friend, the changes since then would not bring back the earlier friends, so
    // everything is loaded anew.
    if (cursor && cursor->friendSinceTime != 0 && stored > 0)
        co_return co_await SyncService::instance().triggerSync(user);
    co_await bootstrapShowing(&ContactsPage::m_isLoadingFriends, &ContactsPage::showFriends,
                              SyncService::instance().triggerContactsBootstrap(user));
}

// Makes the same choice as startContactsSync, by the group version and the stored groups. No flag
// guards it, so it runs at each tap on the groups tab.
Task<> ContactsPage::checkAndSyncGroups()
{
    const QString user = currentUserId();
    if (user.isEmpty())
        co_return;
    const auto cursor = co_await SyncService::getCursor(user);
    const QList<GroupSummaryEntity> stored = co_await db().read(store::getAllGroups, user);
    if (cursor && cursor->groupSinceVersion != 0 && !stored.isEmpty())
        co_return co_await SyncService::instance().triggerGroupIncrementalSync(user);
    co_await bootstrapShowing(&ContactsPage::m_isLoadingGroups, &ContactsPage::showGroups,
                              SyncService::instance().triggerGroupBootstrap(user));
}

// Keeps the skeleton of one tab up while its bootstrap runs. The pointers to members let friends
// and groups share this code; `loading` and `show` must belong to the same tab, since show reads
// that flag.
Task<> ContactsPage::bootstrapShowing(bool ContactsPage::* loading, void (ContactsPage::*show)(), Task<> bootstrap)
{
    this->*loading = true;
    (this->*show)();
    // Runs when the coroutine's scope is left, so the flag is lowered and the tab drawn again even
    // if the bootstrap throws.
    const Finally loaded(this, [this, loading, show] {
        this->*loading = false;
        (this->*show)();
    });
    co_await bootstrap;
}

// The header is taken by value: the coroutine is suspended while the sheet is open, and by then
// the list may have replaced the row it came from.
Task<> ContactsPage::showGroupOptions(ContactsRow header)
{
    // The long press has already checked that there is an id, so the 0 is not reached from there.
    // The id and the name are copied into the actions, which run later.
    const qint64 groupId = header.friendGroupId.value_or(0);
    const QString name = header.header.title;
    co_await showActionSheet(
        this,
        {{"管理分组", "edit",
          [groupId] { routerProvider().push(Path("/friend_group_manage").with("groupId", QString::number(groupId))); }},
         {"删除分组", "delete_outline", [this, groupId, name] { confirmDeleteGroup(groupId, name); }, true}},
        "分组: " + name);
}

Task<> ContactsPage::confirmDeleteGroup(qint64 groupId, QString name)
{
    const QString question = "确定要删除分组 \"" + name + "\" 吗？删除后该分组内的好友将移回默认分组。";
    // Nothing but an explicit true deletes. The lists are not touched here; they follow when the
    // providers report the change.
    if (co_await ModalUtil::showConfirmDialog(this, "删除分组", question, "删除", true) == true)
        co_await ToastUtil::report(FriendGroupService::instance().remove(groupId), "删除成功", "删除失败: ");
}

} // namespace ondrel
