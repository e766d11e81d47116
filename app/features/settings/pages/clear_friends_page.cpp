#include "features/settings/pages/clear_friends_page.h"

#include "features/settings/pages/clear_friends_rules.h"
#include "services/contacts/abnormal_friends.h"
#include "services/contacts/relation_actions.h"
#include "shared/navigation/responsive_util.h"

namespace ondrel {

namespace {

constexpr int pageSize = 20;

QList<BulkRow> rowsOf(const QList<AbnormalFriend>& friends)
{
    QList<BulkRow> rows;
    for (const AbnormalFriend& each : friends)
        rows.append(personRow(each.id, each.person, each.name));
    return rows;
}

Task<QList<BulkRow>> fetchKind(AbnormalKind kind)
{
    if (kind.readOnly)
        co_return rowsOf(co_await AbnormalFriends::fetchBlackedMe());
    co_return rowsOf(
        (co_await AbnormalFriends::fetchCategory(kind.category, pageSize)).value_or(AbnormalPage{}).friends);
}

CleanKind cleanKindOf(const QString& type)
{
    const AbnormalKind kind = abnormalKindOf(type);
    CleanKind page{.title = kind.title, .fetch = [kind] { return fetchKind(kind); }, .emptyText = "暂无符合条件的好友"};
    if (kind.readOnly) {
        page.openLabel = "查看";
        page.open = [](QWidget* from, const QString& id) {
            ResponsiveUtil::push(from, Path("/user_profile").with("id", id));
        };
    } else {
        page.clean = [](QStringList ids) { return RelationActions::instance().deleteFriends(std::move(ids)); };
        page.noneTicked = "请先选择好友";
        page.question = [](qsizetype count) { return QString("确定要删除选中的 %1 名异常好友吗？").arg(count); };
        page.confirmText = "确定删除";
        page.done = [](qsizetype count) { return QString("已清理 %1 名好友").arg(count); };
    }
    return page;
}

} // namespace

ClearFriendsPage::ClearFriendsPage(const QString& type) : BulkCleanPage(cleanKindOf(type)) {}

} // namespace ondrel
