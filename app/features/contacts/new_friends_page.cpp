/*
 * Shows received and sent friend requests on two tabs and lets the user approve, reject or recall
 * them. Everything on screen is derived by present() from m_requests, m_answering, m_loading,
 * m_error and the current tab, so a method changes those fields first and calls present()
 * afterwards. The kept requests are drawn before the server's are loaded, and later signals about
 * sent or received requests cause silent reloads. A tap on a row's control travels from the list
 * through onAnswer to answer(), which marks the request as busy until the service has replied.
 */
#include "features/contacts/new_friends_page.h"

#include "features/contacts/friend_request_rules.h"
#include "services/account/account_providers.h"
#include "services/contacts/contact_badge_provider.h"
#include "services/contacts/friend_requests.h"
#include "services/sync/sync_service.h"
#include "shared/kit/app_refresh_indicator.h"
#include "shared/kit/list_status.h"
#include "shared/kit/status_view.h"
#include "shared/kit/tabs.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/control_tile_list.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

// The contacts are awaited before the general sync starts; if the first step throws, the second
// does not run.
Task<> fetchNewFriend(QString owner)
{
    co_await SyncService::instance().triggerContactsBootstrap(owner);
    co_await SyncService::instance().triggerSync(owner);
}

/// It belongs to no page, so that the new friend reaches the store however soon the page closes.
Task<bool> approveRequest(QString id)
{
    // Read before the approval is awaited, so the sync that follows is for the account that
    // approved, even if the signed-in user changes meanwhile.
    const QString owner = currentUserId();
    const bool approved =
        co_await ToastUtil::report(FriendRequestService::instance().approve(id), "已同意好友申请", "操作失败：");
    // The fetch is started but not awaited: the row can change to approved without waiting for the
    // sync.
    if (approved && !owner.isEmpty())
        fetchNewFriend(owner);
    co_return approved;
}

// A row as the list draws it: the request together with whether an answer to it is still on its
// way.
struct RequestItem {
    RequestRow row;
    bool answering = false;
};

// Chooses what stands at the end of a row. A control that can be tapped carries its RequestAnswer
// as an int, which controlTapped() turns back into the enum; the plain labels carry none.
QList<RowControl> controlsOf(const RequestItem& item)
{
    using enum RowControl::Kind;
    const RequestRow& row = item.row;
    // Busy shows only while the request is still open. If a reload already brings a received
    // request back as approved while its answer is running, the row shows the approved label at
    // once.
    if (item.answering && (row.received ? row.status != RequestStatus::approved && row.status != RequestStatus::rejected
                                        : row.status == RequestStatus::pending))
        return {{{}, busy}};
    if (row.received) {
        switch (row.status) {
        case RequestStatus::approved: return {{"已同意"}};
        case RequestStatus::rejected: return {{"已拒绝"}};
        // A received request of any status other than approved or rejected can still be answered.
        default:
            return {{"拒绝", danger, colors::danger, int(RequestAnswer::reject)},
                    {"同意", accent, colors::primary, int(RequestAnswer::approve)}};
        }
    }
    switch (row.status) {
    case RequestStatus::pending: return {{"撤回", danger, colors::danger, int(RequestAnswer::recall)}};
    case RequestStatus::approved: return {{"已同意", note, colors::success}};
    case RequestStatus::rejected: return {{"已拒绝", note, colors::danger}};
    // A sent request of any other status is shown as waiting and offers no recall.
    default: return {{"等待验证", note, colors::warning}};
    }
}

} // namespace

class FriendRequestList : public ControlTileList<RequestItem> {
public:
    FriendRequestList() : ControlTileList("好友申请列表") {}

    std::function<void(const RequestRow&, RequestAnswer)> onAnswer;

protected:
    QString keyOf(const RequestItem& item) const override { return item.row.id; }
    QList<RowControl> controlsOf(const RequestItem& item) const override { return ondrel::controlsOf(item); }

    ContactTile tileOf(const RequestItem& item) const override
    {
        ContactTile tile = ContactTile::of(item.row.party);
        tile.detail = {{greetingLine(item.row)}};
        return tile;
    }

    void controlTapped(const RequestItem& item, const RowControl& control) override
    {
        // onAnswer is called without a check, so it must be set before a control can be tapped;
        // the page's constructor does this.
        onAnswer(item.row, RequestAnswer(control.action));
    }

    void opened(const RequestItem& item, bool onAvatar) override
    {
        // Only a tap on the avatar opens the profile.
        if (!onAvatar)
            return;
        Path route = Path("/user_profile").with("id", item.row.party.userId);
        // The request's id goes along only for a received request, which is the kind that the user
        // can approve or reject.
        if (item.row.received)
            route = route.with("requestId", item.row.id);
        ResponsiveUtil::push(this, route);
    }
};

NewFriendsPage::NewFriendsPage()
    : AppScaffold({.constrainOnDesktop = false}),
      m_tabs(new Tabs({"我收到的(0)", "我发起的(0)"})),
      m_list(new FriendRequestList),
      m_status(new StatusView(m_list))
{
    auto* bar = new CustomAppBar("新的朋友");
    bar->addAction(new IconButton("refresh", "刷新", [this] { reload(false); }));
    setAppBar(bar);
    auto* refresher = (new AppRefreshIndicator(m_list, m_status))->ballPulseHeader([this] { return reload(false); });
    setBody(Column{m_tabs, Expanded{refresher}});
    m_tabs->current.listen(this, [this] { present(); });
    m_list->onAnswer = [this](const RequestRow& row, RequestAnswer how) { answer(row.id, how); };
    // A request sent or received while the page is open; the load that follows clears the count again.
    FriendRequestService::instance().sent.listen(this, [this] { reload(true); });
    // A count of 0 is ignored, so the clearing that a load causes does not start another load.
    contactBadgeProvider().listen(this, [this](const ContactBadgeState& badges) {
        if (badges.friendRequestsCount > 0)
            reload(true);
    });
    // Draws the loading state before start() waits for the kept requests; m_loading begins as
    // true.
    present();
    start();
}

Task<> NewFriendsPage::start()
{
    m_requests = co_await FriendRequestService::instance().cached();
    if (!m_requests.isEmpty()) {
        m_loading = false;
        present();
    }
    // With kept requests on screen the load is silent, so that a failure leaves them there.
    // Without them it shows the loading state and, on failure, the error.
    co_await reload(!m_requests.isEmpty());
}

Task<> NewFriendsPage::reload(bool silent)
{
    // A newer reload takes the place of one still running, so an older answer cannot replace a
    // newer list.
    co_await m_load.restart();
    if (!silent) {
        m_loading = true;
        m_error.clear();
        present();
    }
    try {
        m_requests = co_await FriendRequestService::instance().load();
    } catch (const std::exception& error) {
        if (silent)
            co_return;
        m_error = errorText(error);
    }
    m_loading = false;
    present();
}

Task<> NewFriendsPage::answer(QString id, RequestAnswer how)
{
    // A second tap while the first answer is running is dropped, so one request is not sent twice.
    if (m_answering.contains(id))
        co_return;
    m_answering.insert(id);
    present();
    // Runs on every way out of the method, failure included. By then the switch below has changed
    // m_requests, so this present() draws the new status and drops the busy mark together.
    const Finally done(this, [this, id] {
        m_answering.remove(id);
        present();
    });
    FriendRequestService& service = FriendRequestService::instance();
    switch (how) {
    case RequestAnswer::approve:
        if (co_await approveRequest(id))
            markAnswered(m_requests, id, RequestStatus::approved);
        break;
    case RequestAnswer::reject:
        if (co_await ToastUtil::report(service.reject(id), "已拒绝申请", "操作失败："))
            markAnswered(m_requests, id, RequestStatus::rejected);
        break;
    case RequestAnswer::recall:
        // A recalled request is removed rather than marked, so the sent tab's count falls with it.
        if (co_await ToastUtil::report(service.recall(id), "已撤回好友申请", "操作失败："))
            m_requests.removeIf([&](const QJsonObject& request) { return Json(request["id"]).text() == id; });
        break;
    }
}

void NewFriendsPage::present()
{
    const QString owner = currentUserId();
    // Both lists are built each time because both tab labels show a count, though only one list is
    // displayed.
    const QList<RequestRow> received = requestRows(m_requests, owner, true);
    const QList<RequestRow> sent = requestRows(m_requests, owner, false);
    m_tabs->setLabel(0, QString("我收到的(%1)").arg(received.size()));
    m_tabs->setLabel(1, QString("我发起的(%1)").arg(sent.size()));

    const bool showsReceived = m_tabs->current.get() == 0;
    QList<RequestItem> items;
    // The busy mark is looked up by id in m_answering, so it survives a reload that replaces
    // m_requests.
    for (const RequestRow& row : showsReceived ? received : sent)
        items.append({row, m_answering.contains(row.id)});
    m_list->setItems(items);
    switch (statusOf({m_loading, !items.isEmpty(), m_error})) {
    case ListStatus::Loading: return m_status->showLoading();
    case ListStatus::Error: return m_status->showError(m_error, [this] { reload(false); });
    case ListStatus::Empty:
        return m_status->showEmpty(showsReceived ? "您未收到申请" : "您未发起申请",
                                   "assets/images/default/friend_empty.png");
    case ListStatus::Content: return m_status->showContent();
    }
}

} // namespace ondrel
