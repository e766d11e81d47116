/*
 * Puts one friend into a chosen friend group or into none, and can create a group on the way. The
 * stored friend and the groups stream each trigger `showChoices`, which rebuilds the list and its
 * tick from the latest state of both. A tap on a choice runs `selectGroup`, which closes the page
 * on success. Creating a group leaves the page open and invalidates the groups stream, so that the
 * new group can be picked next. Both actions cover the content with the loading view while they
 * run.
 */
#include "features/contacts/friend_group_select_page.h"

#include "core/database/friend_store.h"
#include "features/contacts/friend_rules.h"
#include "services/account/account_providers.h"
#include "services/contacts/contacts_provider.h"
#include "services/contacts/friend_groups.h"
#include "services/sync/sync_service.h"
#include "shared/kit/fields.h"
#include "shared/kit/list_view.h"
#include "shared/kit/paint.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

constexpr int choiceHeight = 52;
constexpr int choiceInset = 16;

struct Choice {
    /// 0 for the default group.
    qint64 groupId = 0;
    QString name;
};

/// Runs to its end, toasts included, also when the page has closed meanwhile. True when it succeeded.
Task<bool> createReported(QString name)
{
    // The name was taken by value, so the coroutine keeps its own copy across the waits, whatever
    // happens to the text field.
    std::optional<FriendGroupEntity> stored;
    try {
        stored = co_await FriendGroupService::instance().create(name);
    } catch (const std::exception& error) {
        ToastUtil::show("新建分组失败: " + errorText(error));
        co_return false;
    }
    ToastUtil::show(stored ? "新建分组成功" : "新建分组成功，同步列表中...");
    // An empty result is no failure: the group exists, but no stored entity came back. The
    // contacts are then synced before the stream is refreshed, a step that a returned entity makes
    // needless.
    if (!stored)
        co_await SyncService::instance().triggerContactsBootstrap(currentUserId());
    friendGroupsStreamProvider().invalidate();
    co_return true;
}

} // namespace

/// The default group and the friend groups, the friend's own one ticked.
class FriendGroupSelectPage::Choices : public ItemList<Choice> {
public:
    explicit Choices(FriendGroupSelectPage& page) : ItemList("分组"), m_page(page)
    {
        viewport()->setCursor(Qt::PointingHandCursor);
    }

    qint64 ticked = 0;

protected:
    QString keyOf(const Choice& choice) const override { return QString::number(choice.groupId); }
    int heightOf(const Choice&) const override { return choiceHeight; }

    void paintItem(QPainter& painter, const Choice& choice, const RowState& row) override
    {
        paintRowBackground(painter, row);
        const bool current = choice.groupId == ticked;
        const TextStyle style = current ? styles::label.in(colors::primary).bold() : styles::label;
        paintText(painter, textArea(row.area), choice.name, style);
        if (current)
            paintIcon(painter, tickArea(row.area), "check_circle", colors::primary);
        // Compares addresses, not ids, to leave out the line under the last row. This works only
        // while `choice` refers to the list's own element and not to a copy.
        if (&choice != &items().constLast())
            painter.fillRect(
                QRect(row.area.left() + choiceInset, row.area.bottom(), row.area.width() - 2 * choiceInset, 1),
                colors::divider.get());
    }

    QList<PaintedPart> partsOf(const Choice& choice, const QRect& area) const override
    {
        QList<PaintedPart> parts{{choice.name, textArea(area)}};
        if (choice.groupId == ticked)
            parts.append({"当前分组", tickArea(area)});
        return parts;
    }

    void tapped(const Choice& choice, QPoint) override { m_page.selectGroup(choice.groupId); }

private:
    static QRect tickArea(const QRect& area)
    {
        // Leaves the inset free at the right: in a row from 0 with a width of 300, the tick covers
        // 264 up to 284.
        return {area.right() + 1 - choiceInset - 20, area.center().y() - 10, 20, 20};
    }
    // Keeps 52 pixels free at the right for the tick and an inset on both sides of it. Rows
    // without a tick keep them too, so a name has the same room whether ticked or not.
    static QRect textArea(const QRect& area) { return area.adjusted(choiceInset, 0, -(2 * choiceInset + 20), 0); }

    FriendGroupSelectPage& m_page;
};

FriendGroupSelectPage::FriendGroupSelectPage(const QString& friendId)
    : m_friendId(friendId),
      m_name(new TextField("请输入新分组名称")),
      m_choices(new Choices(*this)),
      m_choicesCard(new Surface(cardStyle, Column{Padding{0, 4}, m_choices}))
{
    setAppBar(new CustomAppBar("设置好友分组"));
    auto* create = new Button("创建", [this] { createGroup(); }, {.height = 44, .radius = 12});
    m_name->submitted.listen(this, [this] { createGroup(); });
    auto* content = Column{
        Padding{16, 8, 16, 16},
        Spacing{10},
        new Surface(cardStyle, Column{Padding{16, 14}, Spacing{12}, new Text("新建好友分组", styles::subtitle),
                                      Row{Spacing{10}, Expanded{m_name}, create}}),
        Gap{6},
        Row{Padding{4, 0}, new Text("选择所在分组", styles::secondary)},
        Expanded{m_choicesCard},
        Stretch{}}.toWidget();
    m_status = new StatusView(content);
    setBody(m_status);

    const QString owner = currentUserId();
    store::watchFriend(this, owner, friendId, [this](const std::optional<FriendEntity>& row) {
        m_friend = row;
        showChoices();
    });
    friendGroupsStreamProvider().watch(this, [this] { showChoices(); });
    // Not awaited: the page shows what is stored at once, and the watches above bring in later
    // changes.
    SyncService::instance().triggerContactsBootstrap(owner);
}

void FriendGroupSelectPage::showChoices()
{
    const QList<FriendGroupEntity> groups = friendGroupsStreamProvider().get().get();
    // The id 0 stands for no group. This entry is there even without any friend group, so the list
    // is never empty.
    QList<Choice> choices{{0, "默认分组 (无分组)"}};
    for (const FriendGroupEntity& group : groups)
        choices.append({group.groupId, group.groupName});
    m_choices->ticked = tickedGroupOf(m_friend, groups);
    m_choices->setItems(choices);
    // `ticked` is not part of the items, so a friend that has moved between unchanged groups needs
    // this repaint to show the new tick.
    m_choices->viewport()->update();
    // Keeps the card from growing past its rows: three choices give 3 * 52 + 8 = 164, where 8 is
    // the card's padding of 4 above and below.
    m_choicesCard->setMaximumHeight(int(choices.size()) * choiceHeight + 8);
}

void FriendGroupSelectPage::setBusy(bool busy)
{
    if (busy)
        m_status->showLoading();
    else
        m_status->showContent();
}

Task<> FriendGroupSelectPage::selectGroup(qint64 groupId)
{
    setBusy(true);
    // Turns the list's 0 into the empty target that moves the friend out of its group.
    const auto target = groupId == 0 ? std::nullopt : std::optional(groupId);
    // The loading view stays up on success because the page closes. Only a failure brings the
    // choices back for another try.
    if (co_await ToastUtil::report(FriendGroupService::instance().moveFriends({m_friendId}, target), "已更新好友分组",
                                   "移动分组失败: "))
        ResponsiveUtil::pop(this);
    else
        setBusy(false);
}

Task<> FriendGroupSelectPage::createGroup()
{
    const QString name = m_name->text().trimmed();
    // Checked before the page turns busy, so this early return has nothing to undo. A name of
    // spaces alone counts as empty after the trim.
    if (name.isEmpty())
        co_return ToastUtil::show("请输入分组名称");
    setBusy(true);
    // The field is cleared on success only, so a name that failed can be sent again without typing
    // it anew.
    if (co_await createReported(name))
        m_name->setText({});
    setBusy(false);
}

} // namespace ondrel
