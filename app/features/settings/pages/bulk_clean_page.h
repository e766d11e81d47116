#pragma once

#include "shared/utils/bulk_selection.h"
#include "shared/widgets/bulk_tile_list.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class StatusView;

/// What makes a clean-up page of one kind.
struct CleanKind {
    QString title;
    /// One load is the whole list.
    std::function<Task<QList<BulkRow>>()> fetch;
    QString emptyText;

    /// The clean-up of the ticked rows; none for a list that is only looked at.
    std::function<Task<>(QStringList ids)> clean;
    QString cleanLabel = "一键清理";
    QString noneTicked;
    /// The confirmation's title is the page's.
    std::function<QString(qsizetype count)> question;
    QString confirmText;
    std::function<QString(qsizetype count)> done;
    QString failed = "清理失败: ";

    /// Of a list that is only looked at: the pill at each row's end, and what a tap on the row opens.
    QString openLabel;
    std::function<void(QWidget* page, const QString& id)> open;
};

/// A list of friends or groups to tick and clear out in one go: "全选" in the bar, "一键清理" under the list, a
/// confirmation, and the list read again afterwards.
class BulkCleanPage : public AppScaffold {
public:
    explicit BulkCleanPage(CleanKind kind);

private:
    Task<> load();
    Task<> clean();
    void present();

    CleanKind m_kind;
    QList<BulkRow> m_rows;
    BulkSelection m_selection;
    bool m_loading = true;
    QString m_error;
    TaskScope m_load;

    Button* m_selectAll = nullptr;
    BulkTileList* m_list;
    StatusView* m_status;
};

} // namespace ondrel
