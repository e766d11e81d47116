#include "features/contacts/add_friend_page.h"

#include "core/common/error.h"
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "features/contacts/add_friend_card.h"
#include "services/account/account_providers.h"
#include "services/api/contacts_api_service.h"
#include "services/auth/auth_api_service.h"
#include "services/contacts/contacts_provider.h"
#include "services/contacts/friend_requests.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/control_tile_list.h"
#include "shared/widgets/search_bar_widget.h"
#include "shared/widgets/toast_util.h"

#include <QStackedLayout>

namespace ondrel {

namespace {

constexpr char emptyPicture[] = "assets/images/default/friend_empty.png";

struct HitItem {
    SearchHit hit;
    QString keyword;
    /// "已添加", "等待对方验证" or "已加入"; empty while the button is offered.
    QString state;
};

} // namespace

class SearchHitList : public ControlTileList<HitItem> {
public:
    SearchHitList() : ControlTileList("搜索结果") {}

    std::function<void(const SearchHit&)> onOpen;
    std::function<void(const SearchHit&)> onAdd;

protected:
    QString keyOf(const HitItem& item) const override { return QString::number(int(item.hit.kind)) + item.hit.id(); }

    ContactTile tileOf(const HitItem& item) const override
    {
        const SearchHit& hit = item.hit;
        ContactTile tile = hit.isGroup() ? ContactTile::of(hit.group) : ContactTile::of(hit.person);
        tile.avatar = avatarOrCartoon(tile.avatar, hit.id(), hit.isGroup());
        tile.name = hit.isGroup() ? hit.group.shownName("未知群聊") : hit.person.shownName("未知用户");
        if (hit.isGroup()) {
            tile.vipLevel = 0;
            tile.isLiang = false;
        }
        tile.detail = {{hitDetail(hit, item.keyword)}};
        return tile;
    }

    QList<RowControl> controlsOf(const HitItem& item) const override
    {
        if (!item.state.isEmpty())
            return {{item.state}};
        return {{item.hit.isGroup() ? "加入群聊" : "加为好友", RowControl::Kind::accent}};
    }

    void controlTapped(const HitItem& item, const RowControl&) override { onAdd(item.hit); }
    void opened(const HitItem& item, bool) override { onOpen(item.hit); }
};

AddFriendPage::AddFriendPage(std::optional<QString> userId, int source)
    : AppScaffold({.constrainOnDesktop = false}),
      m_userId(std::move(userId)),
      m_source(source),
      m_field(new SearchBarWidget("用户ID/靓号", {.onSearch = [this] { search(); }})),
      m_list(new SearchHitList),
      m_status(new StatusView(m_list))
{
    m_field->changed.listen(this, [this](const QString& text) { onKeywordChanged(text); });
    m_list->onOpen = [this](const SearchHit& hit) {
        if (hit.kind == SearchHit::Kind::user)
            ResponsiveUtil::push(this, Path("/user_profile").with("id", hit.id()).with("source", searchSource));
        else if (hit.kind == SearchHit::Kind::group)
            ResponsiveUtil::push(this, Path("/group_info").with("id", hit.id()));
    };
    m_list->onAdd = [this](const SearchHit& hit) {
        if (hit.kind == SearchHit::Kind::user)
            showTarget(hit.user);
        else if (hit.kind == SearchHit::Kind::group)
            ResponsiveUtil::push(this, Path("/group_info").with("id", hit.id()));
    };
    friendsStreamProvider().listen(this, [this] { lookUpMemberships(); });
    groupSummariesStreamProvider().listen(this, [this] { lookUpMemberships(); });

    const Column searchMode{new CustomAppBar("添加翎友/群"), Column{Padding{16, 4, 16, 8}, m_field},
                            Expanded{m_status}};
    auto* modes = new QWidget;
    m_modes = new QStackedLayout(modes);
    m_modes->addWidget(searchMode.toWidget());
    m_modes->addWidget(Column{Centered{new Spinner}}.toWidget());
    setBody(modes);
    showHits();
    if (m_userId)
        loadTarget(*m_userId);
    else
        m_field->setFocus();
}

Task<> AddFriendPage::loadTarget(QString userId)
{
    m_modes->setCurrentIndex(1);
    try {
        const Json user = co_await AuthApiService::findUserById(userId);
        if (user.isObject()) {
            showTarget(user.object());
        } else {
            showTarget({});
            ToastUtil::show("未找到对应的用户信息");
        }
    } catch (const std::exception& error) {
        showTarget({});
        ToastUtil::show("获取用户信息失败: " + errorText(error));
    }
}

void AddFriendPage::onKeywordChanged(const QString& text)
{
    m_keyword = text;
    if (text.trimmed().isEmpty())
        resetSearch();
}

void AddFriendPage::resetSearch()
{
    m_search.cancel();
    m_searching = false;
    m_searched.clear();
    m_hits.clear();
    showHits();
}

Task<> AddFriendPage::search()
{
    const QString keyword = m_keyword.trimmed();
    if (keyword.isEmpty()) {
        resetSearch();
        co_return;
    }
    co_await m_search.restart();
    m_searching = true;
    m_searched = keyword;
    showHits();
    const QString owner = currentUserId();
    QJsonArray answer;
    try {
        answer = co_await ContactsApiService::searchUsers(keyword, owner);
    } catch (const std::exception&) {
        // The server's message has been shown; the page tells that nothing was found.
    }
    m_hits = searchHitsOf(answer, owner);
    m_searching = false;
    co_await lookUpMemberships();
}

Task<> AddFriendPage::lookUpMemberships()
{
    const QString owner = currentUserId();
    QStringList users;
    for (const SearchHit& hit : m_hits)
        if (!hit.isGroup())
            users.append(hit.id());
    // One read of the store, which holds every friend and not only those that the contact list has loaded.
    m_friends = co_await orElse(db().read([owner, users](Db& db) {
        QSet<QString> friends;
        for (const QString& id : users)
            if (store::getFriend(db, owner, id))
                friends.insert(id);
        return friends;
    }));
    m_joined.clear();
    for (const GroupSummaryEntity& group : groupSummariesStreamProvider()->get())
        if (!group.quit)
            m_joined.insert(group.groupId);
    showHits();
}

void AddFriendPage::showHits()
{
    QList<HitItem> items;
    for (const SearchHit& hit : m_hits) {
        QString state;
        if (hit.isGroup())
            state = m_joined.contains(hit.id()) ? "已加入" : "";
        else if (m_friends.contains(hit.id()))
            state = "已添加";
        else if (m_applied.contains(hit.id()))
            state = "等待对方验证";
        items.append({hit, m_searched, state});
    }
    m_list->setItems(items);
    if (m_searching)
        m_status->showLoading();
    else if (!items.isEmpty())
        m_status->showContent();
    else if (!m_searched.isEmpty())
        m_status->showEmpty("未搜索到与'" + m_searched + "'相关的用户/群聊", emptyPicture);
    else
        m_status->showEmpty("搜索用户ID或靓号添加翎友/群", emptyPicture);
}

void AddFriendPage::showTarget(std::optional<QJsonObject> user)
{
    m_target = std::move(user);
    if (m_card) {
        m_modes->removeWidget(m_card);
        discard(std::exchange(m_card, nullptr));
    }
    if (!m_target) {
        m_modes->setCurrentIndex(0);
        return;
    }
    m_card =
        new AddFriendCard(ApplicationTarget::of(*m_target), m_greeting, [this] { leaveCard(); }, [this] { apply(); });
    m_card->greetingChanged.listen(this, [this](const QString& text) { m_greeting = text; });
    m_modes->addWidget(m_card);
    m_modes->setCurrentWidget(m_card);
}

void AddFriendPage::leaveCard()
{
    if (m_userId)
        ResponsiveUtil::pop(this);
    else
        showTarget({});
}

Task<> AddFriendPage::apply()
{
    if (!m_target || !m_card)
        co_return;
    const Json target(*m_target);
    const QString id = target.first("id", "userId").text();
    m_card->setSending(true);
    const Finally idle(m_card, [card = m_card] { card->setSending(false); });
    if (!co_await ToastUtil::report(FriendRequestService::instance().apply(id, m_greeting.trimmed(), m_source),
                                    "已发送加好友申请", "发送申请失败: "))
        co_return;
    m_applied.insert(id);
    showHits();
    // The user may have gone on to another card meanwhile.
    if (m_target && Json(*m_target).first("id", "userId").text() == id)
        leaveCard();
}

} // namespace ondrel
