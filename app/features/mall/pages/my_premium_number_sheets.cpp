/*
 * Builds the bottom sheets in which a group or a meeting is picked, and the confirm dialog they
 * share. A tap on a row's button starts a choose coroutine, which asks for confirmation and then
 * closes the sheet with a value; that value travels through the modal's result back to the picker
 * that is still waiting. Declining the dialog leaves the sheet open for another choice. The
 * callers get an answer and nothing more: applying a number is not done here.
 */
#include "features/mall/pages/my_premium_number_sheets.h"

#include "core/database/app_database.h"
#include "core/database/group_store.h"
#include "features/mall/pages/my_premium_number_rules.h"
#include "features/mall/services/sample_pictures.h"
#include "services/account/account_providers.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/widgets/control_tile_list.h"
#include "shared/widgets/modal_util.h"

namespace ondrel {

namespace {

// Asked when the caller gives no text of its own.
constexpr char defaultContent[] = "是否确定将当前ID号更换成最新靓号?";

struct SampleMeeting {
    QString title;
    QString id;
};

const QList<SampleMeeting> sampleMeetings{
    {"日常技术交流会", "666888"}, {"产品规划评审会", "888999"}, {"部门周度例会", "123456"}};

/// The rows of a sheet, each ending in "更换".
template <class Item>
class SheetRows : public ControlTileList<Item> {
public:
    // `tile` draws an item and `onChange` runs when its button is tapped. Both are kept for the
    // life of the rows, so whatever they capture has to last as long.
    SheetRows(const QString& name, std::function<ContactTile(const Item&)> tile,
              std::function<void(const Item&)> onChange)
        : ControlTileList<Item>(name), m_tile(std::move(tile)), m_onChange(std::move(onChange))
    {}

protected:
    // Any type used as Item needs an `id` that converts to text.
    QString keyOf(const Item& item) const override { return item.id; }
    ContactTile tileOf(const Item& item) const override { return m_tile(item); }
    QList<RowControl> controlsOf(const Item&) const override { return {{"更换", RowControl::Kind::accent}}; }
    // The control is not checked because a row has just the one; a second control in controlsOf
    // would need a distinction here.
    void controlTapped(const Item& item, const RowControl&) override { m_onChange(item); }

private:
    std::function<ContactTile(const Item&)> m_tile;
    std::function<void(const Item&)> m_onChange;
};

/// A sheet's title with its cross, a line, and its rows.
void layOutSheet(QWidget* sheet, const QString& title, QWidget* body)
{
    auto* close = new IconButton("close", "关闭", [sheet] { Navigator::close(sheet); });
    Column{Row{Padding{20, 14, 12, 14}, Expanded{new Text(title, styles::subtitle)}, close}, divider(), Expanded{body}}
        .attachTo(sheet);
}

// The height is 60% of the whole window, not of the context widget: a window 800 high gives a
// sheet of 480.
ModalOptions sheetOptions(QWidget* context)
{
    return {.placement = Placement::BottomSheet, .size = {0, int(context->window()->height() * 0.6)}};
}

ContactTile groupTile(const SelectableGroup& group)
{
    // The premium number stands in for the group id as soon as the group has one.
    const QString number = group.beautifulMark.isEmpty() ? "群ID: " + group.id : "群靓号: " + group.beautifulMark;
    return {
        .avatar = group.avatar.startsWith(u"http") ? group.avatar : QString(),
        .isGroup = true,
        .name = group.name,
        .tag = "群主",
        .detail = {{number}},
    };
}

ContactTile meetingTile(const SampleMeeting& meeting)
{
    return {.avatar = sampleMeetingPicture(), .name = meeting.title, .detail = {{"会议ID: " + meeting.id}}};
}

Task<> loadGroups(SheetRows<SelectableGroup>* rows, StatusView* status)
{
    // Taken once, before the read, so the query and the ownership filter below use the same user
    // even if the account changes meanwhile.
    const QString me = currentUserId();
    QList<GroupSummaryEntity> stored;
    try {
        // When nobody is signed in the read is skipped, `stored` stays empty and the sheet ends in
        // its empty state, just as after a failed read.
        if (!me.isEmpty())
            stored = co_await db().read(store::getAllGroups, me);
    } catch (const std::exception&) {
        // A store that cannot be read offers no group.
    }
    // The rows are filled before the test, because it is the filtered list that decides: a user
    // with ten groups who owns none of them still sees the empty state.
    rows->setItems(selectableGroupsOf(stored, me));
    if (rows->items().isEmpty())
        status->showEmpty("暂无可选群聊", "groups");
    else
        status->showContent();
}

// The group and the number are taken by value since the coroutine outlives the tap: a reference to
// the row's item could dangle while the dialog is open.
Task<> chooseGroup(QWidget* sheet, SelectableGroup group, QString number)
{
    if (co_await confirmUse(sheet, "确定将群【" + group.name + "】的靓号更换为 " + number + " 吗？"))
        Navigator::close(sheet, group.id);
}

Task<> chooseMeeting(QWidget* sheet)
{
    if (co_await confirmUse(sheet))
        Navigator::close(sheet, true);
}

} // namespace

Task<std::optional<QString>> pickGroupFor(QWidget* context, QString number)
{
    auto* sheet = new QWidget;
    auto* rows = new SheetRows<SelectableGroup>(
        "可选群聊", groupTile, [sheet, number](const SelectableGroup& group) { chooseGroup(sheet, group, number); });
    auto* status = new StatusView(rows);
    // Set before the load starts, as the load replaces it with the rows or the empty state.
    status->showLoading();
    layOutSheet(sheet, "选择要使用靓号的群聊", status);
    // Not awaited, so the sheet opens at once and the groups arrive in it later.
    loadGroups(rows, status);
    // The result is the id passed to Navigator::close by chooseGroup; the cross closes without a
    // value, which reads as none.
    co_return (co_await showModal(context, sheet, sheetOptions(context))).json().optText();
}

Task<bool> pickMeeting(QWidget* context)
{
    auto* sheet = new QWidget;
    auto* rows = new SheetRows<SampleMeeting>("我创建的会议", meetingTile,
                                              [sheet](const SampleMeeting&) { chooseMeeting(sheet); });
    // The items are constant, so they are set before the sheet opens and no loading state is
    // needed.
    rows->setItems(sampleMeetings);
    layOutSheet(sheet, "我创建的会议", rows);
    co_return (co_await showModal(context, sheet, sheetOptions(context))).json().isTrue();
}

Task<bool> confirmUse(QWidget* context, QString content)
{
    // The comparison turns every outcome but a confirm into false, a dismissed dialog included.
    co_return co_await ModalUtil::showConfirmDialog(context, "提示", content.isEmpty() ? defaultContent : content) ==
        true;
}

QString sampleMeetingPicture()
{
    return samplePictureAddress("/samples/meeting.png");
}

} // namespace ondrel
