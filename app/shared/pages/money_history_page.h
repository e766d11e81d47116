#pragma once

#include "core/common/task.h"
#include "services/money/money_records.h"
#include "shared/widgets/window/app_scaffold.h"

#include <array>

namespace ondrel {

/// One painted row of a money history: title and time at the left, the amount and a status under it at the right.
struct MoneyHistoryRow {
    QString key;
    QString title;
    QString time;
    QString amount;
    ThemeColor amountColor = colors::text;
    /// None shows no status line.
    QString status;
    /// What a tap opens; `host` is the list.
    std::function<void(QWidget* host)> open;
};

struct MoneyHistoryTab {
    QString label;
    /// Before the count in the header: "收到红包".
    QString countLabel;
    QString emptyText;
    /// One page after `cursor`; none asks for the first. It never fails.
    std::function<Task<MoneyPage<MoneyHistoryRow>>(std::optional<QString> cursor)> fetch;
};

struct MoneyHistorySpec {
    QString title;
    ThemeColor accent;
    /// After the count in the header: "个".
    QString unit;
    /// A tab without rows tells so also while it loads, instead of a spinner.
    bool emptyWhileLoading = false;
    /// Received first, sent second.
    std::array<MoneyHistoryTab, 2> tabs;
};

/// A page of records as rows, in their order.
template <class Record>
Task<MoneyPage<MoneyHistoryRow>> historyRows(Task<MoneyPage<Record>> fetched, MoneyHistoryRow (*rowOf)(const Record&))
{
    const MoneyPage<Record> page = co_await fetched;
    MoneyPage<MoneyHistoryRow> rows{.nextCursor = page.nextCursor};
    for (const Record& record : page.records)
        rows.records.append(rowOf(record));
    co_return rows;
}

/// The frame of both money histories: two tabs that load at once, each a list paged by cursor with the user's avatar
/// and the count of the rows loaded above the rows. A cursor that is present and not empty asks for one more page.
class MoneyHistoryPage : public AppScaffold {
public:
    explicit MoneyHistoryPage(MoneyHistorySpec spec);
};

} // namespace ondrel
