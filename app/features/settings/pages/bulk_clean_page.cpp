#include "features/settings/pages/bulk_clean_page.h"

#include "shared/kit/list_status.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

constexpr char emptyPicture[] = "assets/images/default/data_empity.png";

} // namespace

BulkCleanPage::BulkCleanPage(CleanKind kind)
    : m_kind(std::move(kind)), m_list(new BulkTileList("清理列表")), m_status(new StatusView(m_list))
{
    auto* bar = new CustomAppBar(m_kind.title);
    m_list->isTicked = [this](const QString& id) { return m_selection.isTicked(id); };
    m_list->onToggle = [this](const QString& id) {
        m_selection.toggle(id);
        present();
    };
    m_list->pill = m_kind.openLabel;
    m_list->onOpen = [this](const QString& id) { m_kind.open(this, id); };
    if (!m_kind.clean) {
        setAppBar(bar);
        setBody(m_status);
    } else {
        m_selectAll = linkButton(
            "全选",
            [this] {
                m_selection.toggleAll();
                present();
            },
            15);
        bar->addAction(m_selectAll);
        setAppBar(bar);
        auto* clean = new Button(m_kind.cleanLabel, [this] { this->clean(); },
                                 {.kind = ButtonKind::Filled, .height = 44, .color = colors::danger, .radius = 22});
        setBody(Column{Expanded{m_status}, new Surface({colors::card}, Column{Padding{16, 10, 16, 14}, clean})});
    }
    present();
    load();
}

void BulkCleanPage::present()
{
    if (m_selectAll)
        m_selectAll->setLabel(m_selection.isAllTicked() ? "取消全选" : "全选");
    // Every load shows the spinner, a reload too: the rows it replaces are stale.
    switch (m_loading ? ListStatus::Loading : statusOf({false, !m_rows.isEmpty(), m_error})) {
    case ListStatus::Loading: m_status->showLoading(); break;
    case ListStatus::Empty: m_status->showEmpty(m_kind.emptyText, emptyPicture); break;
    case ListStatus::Error: m_status->showError(m_error, [this] { load(); }); break;
    case ListStatus::Content: m_status->showContent(); break;
    }
    m_list->viewport()->update();
}

Task<> BulkCleanPage::load()
{
    co_await m_load.restart();
    m_loading = true;
    m_error.clear();
    present();
    try {
        m_rows = co_await m_kind.fetch();
        // A clean-up list draws a line under each row.
        for (BulkRow& row : m_rows)
            row.tile.divider = true;
        m_list->setItems(m_rows);
    } catch (const std::exception& error) {
        // The rows that were shown stay.
        if (m_rows.isEmpty())
            m_error = errorText(error);
    }
    // A load leaves nothing ticked, and the bar says so.
    m_selection.reset(idsOf(m_rows));
    m_loading = false;
    present();
}

Task<> BulkCleanPage::clean()
{
    const QStringList ids = m_selection.tickedShown();
    if (ids.isEmpty()) {
        ToastUtil::show(m_kind.noneTicked);
        co_return;
    }
    if (co_await ModalUtil::showConfirmDialog(this, m_kind.title, m_kind.question(ids.size()), m_kind.confirmText,
                                              true) != true)
        co_return;
    if (co_await ToastUtil::report(m_kind.clean(ids), m_kind.done(ids.size()), m_kind.failed)) {
        // Nothing stays ticked, nor can be, that a second tap could send again before the rows are read anew.
        m_selection.reset({});
        load();
    }
}

} // namespace ondrel
