/*
 * Offers two ways to list banned groups and quit the ticked ones. The first only fills in a
 * CleanKind, and BulkCleanPage does the loading, ticking, confirming and reloading with it. The
 * second runs its own cycle: PagedList calls fetch for each page, fetch hands the ids to the
 * shared selection and records the total that decides whether more is asked for, and quitSelected
 * sends the ticked ids and starts the list over. In both, the list widget asks the selection
 * whether a row is ticked.
 */
#include "features/settings/pages/banned_groups_page.h"

#include "core/network/app_env.h"
#include "core/people/group.h"
#include "services/api/group_api_service.h"
#include "services/contacts/relation_actions.h"
#include "shared/kit/paged_list.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

QList<BulkRow> fullRowsOf(const Json& page)
{
    QList<BulkRow> rows;
    for (const Json& record : page["records"].items()) {
        const QString id = record.first("id", "groupId").text();
        // The id is the key for ticking and quitting, so a record without one can't become a row.
        if (!record.isObject() || id.isEmpty())
            continue;
        ContactTile tile = ContactTile::of(Group::fromJson(record));
        tile.name = Group::fromJson(record).shownName("封禁群_" + id);
        // An avatar that is not a web address is dropped for a red "block" symbol, so the tile
        // never gets a relative path.
        if (!tile.avatar.startsWith("http")) {
            tile.avatar.clear();
            tile.symbol = "block";
            tile.symbolFill = colors::danger;
        }
        tile.isBanned = true;
        const QString reason = record["reason"].text();
        tile.detail = {
            {"封禁原因: " + (reason.isEmpty() ? QString("违反相关规定") : reason), styles::caption.in(colors::danger)}};
        rows.append({id, tile});
    }
    return rows;
}

// Makes a single request, because BulkCleanPage treats one load as the whole list and asks for no
// further page.
Task<QList<BulkRow>> fetchFullList()
{
    co_return fullRowsOf(co_await GroupApiService::pageBannedGroups());
}

} // namespace

// The failure text is left at CleanKind's default. The callbacks capture nothing, so they don't
// depend on the page's lifetime.
BannedGroupsPage::BannedGroupsPage()
    : BulkCleanPage({
          .title = "清理被封禁的群聊",
          .fetch = fetchFullList,
          .emptyText = "暂无被封禁的群聊",
          .clean = [](QStringList ids) { return RelationActions::instance().quitGroups(std::move(ids)); },
          .cleanLabel = "一键清理选中封禁群聊",
          .noneTicked = "请先选择被封禁的群聊",
          .question = [](qsizetype count) { return QString("确定要批量退出选中的 %1 个封禁群聊吗？").arg(count); },
          .confirmText = "确定退出",
          .done = [](qsizetype count) { return QString("已成功清理 %1 个被封禁群聊").arg(count); },
      })
{}

PagedBannedGroupsPage::PagedBannedGroupsPage()
    : m_list(new BulkTileList("被封禁的群聊列表")), m_selectAll(new CheckBox("全选", 20))
{
    setAppBar(new CustomAppBar("被封禁的群聊"));
    m_list->isTicked = [this](const QString& id) { return m_selection.isTicked(id); };
    m_list->onToggle = [this](const QString& id) {
        m_selection.toggle(id);
        present();
    };
    // Lets clicks fall through to the Pressable around the box. The box then changes only in
    // present, and can't drift from the selection.
    m_selectAll->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* selectAll = new Pressable(
        "全选",
        [this] {
            m_selection.toggleAll();
            present();
        },
        Row{Padding{6, 4}, Spacing{8}, m_selectAll, new Text("全选", styles::body)});
    auto* quit = new Button("退出选中", [this] { quitSelected(); },
                            {.kind = ButtonKind::Tonal, .height = 40, .color = colors::danger});
    quit->setFixedWidth(140);
    // hasMore reads m_total, which fetch sets before it returns its rows: with a total of 45, 20
    // listed rows ask for more and 45 don't.
    m_pages = new PagedList<BulkRow>(m_list, {.fetch = [this](int page) { return fetch(page); },
                                              .hasMore = [this](qsizetype listed) { return listed < m_total; },
                                              .emptyText = "暂无被封禁群聊"});
    setBody(Column{Expanded{m_pages},
                   new Surface({colors::card}, Row{Padding{16, 10, 16, 14}, selectAll, Stretch{}, quit})});
    present();
}

// Must follow each change of the selection. The rows are not rebuilt: a repaint is enough, since
// the list looks up ticks through isTicked.
void PagedBannedGroupsPage::present()
{
    m_selectAll->setChecked(m_selection.isAllTicked());
    m_list->viewport()->update();
}

Task<QList<BulkRow>> PagedBannedGroupsPage::fetch(int page)
{
    Json answer;
    try {
        answer = co_await GroupApiService::fetchBannedGroupsPage(page);
    } catch (const std::exception& error) {
        // The toast tells the user, and the rethrow lets the paged list see the failure instead of
        // an empty page. The total and the selection keep their values, as neither has been
        // touched yet.
        ToastUtil::show("加载封禁群聊失败: " + errorText(error));
        throw;
    }
    // Paging ends once the rows reach the total; a page without records, or without a total, ends it too.
    const QList<Json> records = answer["records"].items();
    m_total = records.isEmpty() ? 0 : answer["total"].integer(0);
    QList<BulkRow> rows;
    QStringList ids;
    for (const Json& record : records) {
        // Ids go back as the texts that they are, whatever type the record gave.
        const QString id = record.first("groupId", "id").text();
        if (!record.isObject() || id.isEmpty())
            continue;
        const QString avatar = record["groupAvatar"].text();
        rows.append({id,
                     {.avatar = avatar.isEmpty() ? AppEnv::cartoonAvatarUrl(id) : avatar,
                      .isGroup = true,
                      .name = record["groupName"].text("未知群聊")}});
        ids.append(id);
    }
    // Page 1 means a fresh start, so old ticks go. Later pages must not reset, or scrolling on
    // would clear what was ticked above.
    if (page == 1)
        m_selection.reset(ids);
    else
        m_selection.extend(ids);
    present();
    co_return rows;
}

Task<> PagedBannedGroupsPage::quitSelected()
{
    // A copy taken before the request, so the ids sent and the count in the message agree even if
    // ticks change while it runs.
    const QStringList ids = m_selection.tickedShown();
    if (ids.isEmpty()) {
        ToastUtil::show("请先选择要退出的群聊");
        co_return;
    }
    // After a failure the block is skipped, and rows and ticks stay for another try.
    if (co_await ToastUtil::report(RelationActions::instance().quitGroupsOnServer(ids),
                                   QString("成功退出 %1 个群聊").arg(ids.size()), "退出群聊失败: ")) {
        // The rows that were quit leave at once, so that nothing stays ticked to be sent again.
        m_selection.reset({});
        m_list->setItems({});
        present();
        m_pages->reload();
    }
}

} // namespace ondrel
