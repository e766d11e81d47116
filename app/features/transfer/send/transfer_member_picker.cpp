/*
 * Shows a group's stored members in a sheet and gives back the one tapped. show() opens the sheet
 * and waits, while the constructor starts loadMembers(), which builds m_search. present() then
 * filters that on each change of the query. A tap on a row closes the sheet with its member, the
 * close button without one.
 */
#include "features/transfer/send/transfer_member_picker.h"

#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/group_member_store.h"
#include "features/transfer/send/transfer_form.h"
#include "services/images/beautiful_mark_resolver.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/modal.h"
#include "shared/widgets/search_bar_widget.h"

namespace ondrel {

PayeeList::PayeeList(std::function<void(const GroupMemberEntity&)> onPick)
    : TileList("可转账成员"), m_onPick(std::move(onPick))
{}

int PayeeList::heightOf(const GroupMemberEntity&) const
{
    // Measured with a detail line whether or not the member has a number, so all rows are equally
    // high.
    return ContactTile{.detail = {{"ID"}}}.height();
}

ContactTile PayeeList::tileOf(const GroupMemberEntity& member) const
{
    ContactTile tile{
        .avatar = member.headImage, .name = payeeNameOf(member.remarkNickName, member.showNickName), .divider = true};
    if (const QString mark = BeautifulMarkResolver::peek(member.memberUserId);
        !mark.isEmpty() && mark != member.memberUserId)
        tile.detail = {{"ID: " + mark}};
    return tile;
}

TransferMemberPicker::TransferMemberPicker(QString payerId, QString groupId)
    : m_payerId(std::move(payerId)),
      m_groupId(SessionIdUtil::bareGroupId(groupId)),
      m_query(new SearchBarWidget("搜索群成员", {.centerHint = false})),
      m_list(new PayeeList([this](const GroupMemberEntity& member) { Navigator::close(this, member); })),
      m_status(new StatusView(m_list))
{
    auto* close = new IconButton("close", "关闭", [this] { Navigator::close(this); }, 22);
    Column{Row{Padding{16, 12, 8, 8}, Expanded{new Text("选择收款人", styles::subtitle)}, close},
           Row{Padding{16, 0, 16, 8}, Expanded{m_query}}, divider(), Expanded{m_status}}
        .attachTo(this);
    m_query->changed.listen(this, [this] { present(); });
    m_status->showLoading();
    loadMembers();
}

// Defined here because deleting through the unique_ptr needs the full PayeeSearch, which the
// header only declares.
TransferMemberPicker::~TransferMemberPicker() = default;

Task<std::optional<GroupMemberEntity>> TransferMemberPicker::show(QWidget* context, QString payerId, QString groupId)
{
    // Three quarters of the window's height, 600 for a window of 800, and also 600 when there is
    // no window.
    const int height = context && context->window() ? context->window()->height() * 3 / 4 : 600;
    const Payload picked = co_await showModal(context, new TransferMemberPicker(payerId, groupId),
                                              {.placement = Placement::BottomSheet, .size = {0, height}});
    co_return picked.as<GroupMemberEntity>();
}

Task<> TransferMemberPicker::loadMembers()
{
    QList<GroupMemberEntity> members;
    // In the order the store holds them, as the group's other member lists show them.
    if (!m_payerId.isEmpty() && !m_groupId.isEmpty())
        members = co_await orElse(db().read(store::getGroupMembers, m_payerId, m_groupId));
    // Built even from an empty list, so that present() can replace the loading state with the
    // empty one.
    m_search = std::make_unique<PayeeSearch>(members, m_payerId);
    present();
}

void TransferMemberPicker::present()
{
    // Typing before the members have arrived ends here; loadMembers() later presents with the
    // query as it then stands.
    if (!m_search)
        return;
    QList<GroupMemberEntity> shown = m_search->matching(m_query->text());
    // Noted before the list is moved into setItems(), after which shown no longer tells.
    const bool none = shown.isEmpty();
    m_list->setItems(std::move(shown));
    m_list->viewport()->update();
    if (none)
        m_status->showEmpty("未找到可转账成员", "person_search", 96);
    else
        m_status->showContent();
}

} // namespace ondrel
