/*
 * Searches the local database for friends and groups as the user types, and shows both in one list
 * under section titles. A changed text goes through `onTextChanged` to `search`, which reads the
 * database and turns the result into `Hit` rows. The field's text, `m_searching` and the list's
 * rows together decide what `present` shows, so it has to run after they change.
 */
#include "features/contacts/global_search_page.h"

#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/group_store.h"
#include "features/contacts/keyword_field.h"
#include "services/account/account_providers.h"
#include "services/images/user_avatar_frame_helper.h"
#include "services/people/people_directory.h"
#include "services/people/people_rows.h"
#include "shared/kit/list_status.h"
#include "shared/kit/paint.h"
#include "shared/kit/status_view.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/open_chat.h"
#include "shared/widgets/people/contact_tile.h"

#include <QLineEdit>

using namespace std::chrono_literals;

namespace ondrel {

namespace {

constexpr TextStyle headerStyle{13, colors::secondaryText, QFont::Medium};
constexpr int headerHeight = 34;
constexpr int endSpace = 32;

/// A section's title, a friend or a group.
struct Hit {
    // The prefix keeps the kinds apart: a friend and a group that share the id 42 get `f:42` and
    // `g:42`.
    QString key;
    // Filled only for a section title.
    QString header;
    Profile person;
    /// A group's row when `person` is empty.
    ContactTile group;
    // Empty for titles and friends, so a filled one marks a group's row.
    QString groupId;
};

struct Found {
    QList<FriendEntity> friends;
    QList<GroupSummaryEntity> groups;
};

Found searchContacts(Db& db, const QString& owner, const QString& keyword)
{
    return {store::searchFriendsByKeyword(db, owner, keyword), store::searchGroupsByKeyword(db, owner, keyword)};
}

QList<Hit> hitsOf(const Found& found)
{
    QList<Hit> hits;
    if (!found.friends.isEmpty())
        hits.append({.key = "h:friends", .header = "联系人"});
    for (const FriendEntity& row : found.friends)
        hits.append({.key = "f:" + row.friendId, .person = profileOf(row)});
    if (!found.groups.isEmpty())
        hits.append({.key = "h:groups", .header = "群聊"});
    for (const GroupSummaryEntity& row : found.groups) {
        const Group group = groupOf(row);
        ContactTile tile = ContactTile::of(group);
        tile.detail = {{"ID: " + firstFilled({group.beautifulMark, group.groupId})}};
        hits.append({.key = "g:" + row.groupId, .group = tile, .groupId = row.groupId});
    }
    return hits;
}

} // namespace

class GlobalSearchPage::HitList : public TileList<Hit> {
public:
    explicit HitList(GlobalSearchPage& page) : TileList("搜索结果"), m_page(page)
    {
        viewport()->setCursor(Qt::PointingHandCursor);
        UserAvatarFrameHelper::addListener(this, [this] { viewport()->update(); });
    }

    QString keyword;

protected:
    QString keyOf(const Hit& hit) const override { return hit.key; }

    ContactTile tileOf(const Hit& hit) const override
    {
        // A group's tile was built along with the hits, so only the highlight is added here.
        if (!hit.groupId.isEmpty()) {
            ContactTile tile = hit.group;
            tile.highlight = keyword;
            return tile;
        }
        ContactTile tile = ContactTile::of(hit.person);
        tile.frame = UserAvatarFrameHelper::getAccessory(hit.person.userId);
        tile.highlight = keyword;
        tile.detail = {{"ID: " + hit.person.shownNumber()}};
        return tile;
    }

    int heightOf(const Hit& hit) const override
    {
        // The last row also carries the list's bottom space: a tile 60 high becomes 92.
        // `paintItem` and `partsOf` take the 32 off again, so the tile itself is not stretched.
        return (hit.header.isEmpty() ? TileList::heightOf(hit) : headerHeight) + extraOf(hit);
    }

    void paintItem(QPainter& painter, const Hit& hit, const RowState& state) override
    {
        // A title is never the last row, because `hitsOf` adds one only ahead of at least one hit.
        // Its area therefore needs no cut.
        if (!hit.header.isEmpty()) {
            paintText(painter, headerArea(state.area), hit.header, headerStyle);
            return;
        }
        // Frames are learnt for the rows that are seen.
        if (hit.groupId.isEmpty() && UserAvatarFrameHelper::getAccessory(hit.person.userId).isEmpty())
            UserAvatarFrameHelper::fetchAndCacheAccessory(hit.person.userId);
        TileList::paintItem(painter, hit,
                            {state.area.adjusted(0, 0, 0, -extraOf(hit)), state.hovered, state.pressed, state.focused});
    }

    QList<PaintedPart> partsOf(const Hit& hit, const QRect& area) const override
    {
        if (!hit.header.isEmpty())
            return {{hit.header, headerArea(area)}};
        return TileList::partsOf(hit, area.adjusted(0, 0, 0, -extraOf(hit)));
    }

    void tapped(const Hit& hit, QPoint) override
    {
        // A title has neither a group id nor a user id, so a tap on it does nothing.
        if (!hit.groupId.isEmpty())
            openChatFrom(&m_page, "group_" + hit.groupId);
        else if (!hit.person.userId.isEmpty()) {
            people().learn(hit.person);
            ResponsiveUtil::push(&m_page, Path("/user_profile").with("id", hit.person.userId));
        }
    }

private:
    static QRect headerArea(const QRect& row) { return row.adjusted(16, 8, -16, 0); }
    /// The room after the last row.
    int extraOf(const Hit& hit) const { return !items().isEmpty() && hit.key == items().last().key ? endSpace : 0; }

    GlobalSearchPage& m_page;
};

GlobalSearchPage::GlobalSearchPage(const QString& keyword)
    : m_field(new KeywordField("搜索")), m_list(new HitList(*this)), m_status(new StatusView(m_list))
{
    auto* back = new IconButton("arrow_back_ios_new", "返回", [this] { ResponsiveUtil::pop(this); }, 20, colors::text);
    auto* cancel = new Button("取消", [this] { ResponsiveUtil::pop(this); },
                              {.kind = ButtonKind::Plain, .height = 36, .textSize = 15});
    setBody(Column{Row{Padding{8, 8, 12, 8}, Spacing{6}, back, Expanded{m_field}, cancel}, Expanded{m_status}});

    // Set before the listeners are attached, so the starting text does not reach `onTextChanged`;
    // its search is started explicitly below.
    m_field->setText(keyword);
    m_field->changed.listen(this, [this](const QString& text) { onTextChanged(text); });
    m_field->submitted.listen(this, [this] { search(m_field->text().trimmed()); });
    present();
    if (!keyword.trimmed().isEmpty())
        search(keyword.trimmed());
    // Queued, so the focus is requested from the event loop after the constructor has finished.
    QMetaObject::invokeMethod(m_field->editor(), qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
}

void GlobalSearchPage::onTextChanged(const QString& text)
{
    // Compared in trimmed form: typing a space after `anna` leaves the keyword as it was and
    // starts no new search.
    const QString keyword = text.trimmed();
    // A blank field shows its hint whatever it held before.
    if (keyword == m_lastKeyword)
        return present();
    m_lastKeyword = keyword;
    if (!keyword.isEmpty())
        return void(search(keyword));
    // Stops a search still under way, whose late result could otherwise fill the emptied list
    // again. `m_searching` is reset here rather than left to the cancelled task.
    m_search.cancel();
    m_searching = false;
    m_list->setItems({});
    present();
}

// Takes the keyword by value, because the coroutine can go on after the caller's string is gone.
Task<> GlobalSearchPage::search(QString keyword)
{
    // Enters the scope that `onTextChanged` cancels, before any of the page's state is touched.
    co_await m_search.restart();
    m_searching = true;
    present();
    const QString owner = currentUserId();
    try {
        if (!owner.isEmpty()) {
            const Found found = co_await db().read(searchContacts, owner, keyword);
            // Changed only after the read and together with the rows, so the old rows keep their
            // own highlight while a search runs.
            m_list->keyword = keyword;
            m_list->setItems(hitsOf(found));
        }
    } catch (const std::exception&) {
        // The rows of the last search stay.
    }
    m_searching = false;
    present();
}

void GlobalSearchPage::present()
{
    if (m_field->text().trimmed().isEmpty())
        return m_status->showEmpty("输入关键字搜索联系人、群聊", "search");
    // The error slot stays empty because `search` drops exceptions. A failed read thus leaves the
    // earlier rows on show or, if there are none, the message for no results.
    switch (statusOf({m_searching, !m_list->items().isEmpty(), {}})) {
    case ListStatus::Loading: return m_status->showLoading();
    case ListStatus::Empty:
    case ListStatus::Error: return m_status->showEmpty("没有找到相关结果", "search_off");
    case ListStatus::Content: return m_status->showContent();
    }
}

} // namespace ondrel
