/*
 * Shows two tabs of money records, each a painted list that grows page by page. Every HistoryTab
 * ties three things together: the MoneyHistoryList that paints, the PagedList that asks for pages,
 * and the CursorPages that remember where the next page starts. A fetch turns one answer into list
 * items, with the header and, if need be, the empty item put in on page 1. The list's `loads`
 * counter is shared between the two classes: the fetch raises and lowers it, and the list reads it
 * to choose between the spinner and the empty text.
 */
#include "shared/pages/money_history_page.h"

#include "services/account/account_providers.h"
#include "shared/kit/cursor_pages.h"
#include "shared/kit/paged_list.h"
#include "shared/kit/paint.h"
#include "shared/kit/tabs.h"
#include "shared/widgets/people/avatar_painter.h"
#include "shared/widgets/people/user_avatar.h"

#include <QStackedWidget>

#include <variant>

namespace ondrel {

namespace {

constexpr int margin = 16;
constexpr int avatarSize = 64;
constexpr TextStyle amountStyle{16, colors::text, QFont::Bold};
constexpr TextStyle countStyle{16, colors::text, QFont::Bold};

/// The user's avatar and how many rows are loaded.
struct Header {};
/// The empty text, or a spinner while the first page loads.
struct Empty {};
using Item = std::variant<Header, MoneyHistoryRow, Empty>;

// Places the texts of one row. The right column is as wide as the wider of amount and status, and
// the left column gets the rest less a gap of 16. In an area 360 wide with an amount 80 wide, the
// inner width is 328, so title and time get 232 and the amount starts 16 further right.
struct RowLayout {
    RowLayout(const MoneyHistoryRow& row, const QRect& area)
    {
        const QRect inner = area.adjusted(margin, 12, -margin, -12);
        const int amountWidth = std::max(textWidth(row.amount, amountStyle), textWidth(row.status, styles::caption));
        const int left = inner.width() - amountWidth - 16;
        title = {inner.left(), inner.top(), left, lineHeight(styles::label)};
        // QRect::bottom() is the last row of pixels inside the rectangle, hence the + 1 here and
        // in `right` below.
        time = {inner.left(), inner.bottom() - lineHeight(styles::caption) + 1, left, lineHeight(styles::caption)};
        const int right = inner.right() - amountWidth + 1;
        // Without a status the amount takes the full inner height, so that it is centred
        // vertically instead of standing level with the title.
        if (row.status.isEmpty()) {
            amount = {right, inner.top(), amountWidth, inner.height()};
        } else {
            amount = {right, inner.top(), amountWidth, lineHeight(amountStyle)};
            status = {right, time.top(), amountWidth, time.height()};
        }
    }

    QRect title, time, amount, status;
};

// The 30 is twice the 12 that RowLayout trims at top and bottom, plus 6 between title and time.
// Change it together with those margins, or the two lines move apart or overlap.
int historyRowHeight()
{
    return lineHeight(styles::label) + lineHeight(styles::caption) + 30;
}

} // namespace

class MoneyHistoryList : public ItemList<Item> {
public:
    MoneyHistoryList(const MoneyHistorySpec& spec, const MoneyHistoryTab& tab)
        : ItemList(tab.label + "列表"),
          m_countLabel(tab.countLabel),
          m_unit(spec.unit),
          m_emptyText(tab.emptyText),
          m_emptyWhileLoading(spec.emptyWhileLoading)
    {
        // The header looks up the current user only while it paints, so a change of that user
        // needs nothing but a repaint.
        currentUserProvider().listen(this, [this] { viewport()->update(); });
    }

    /// Loads that have not answered yet.
    int loads = 0;

protected:
    QString keyOf(const Item& item) const override
    {
        if (const auto* row = std::get_if<MoneyHistoryRow>(&item))
            return row->key;
        // Header and Empty carry no key of their own, so their place in the variant serves: "#0"
        // and "#2". This is enough because a list holds at most one of each.
        return QString("#%1").arg(item.index());
    }

    int heightOf(const Item& item) const override
    {
        // The sum follows avatarArea and countArea: 28 above the avatar, 64 for it, 12 down to the
        // count line, and 24 below that line.
        if (std::holds_alternative<Header>(item))
            return 28 + avatarSize + 12 + lineHeight(countStyle) + 24;
        if (std::holds_alternative<Empty>(item))
            return 200;
        return historyRowHeight();
    }

    void paintItem(QPainter& painter, const Item& item, const RowState& state) override
    {
        const QRect& area = state.area;
        if (std::holds_alternative<Header>(item)) {
            const QRect avatar = avatarArea(area);
            paintAvatar(painter, avatar, userAvatarSpec(currentUserId(), avatarSize / 2.0), viewport());
            paintText(painter, countArea(area), countText(), countStyle, Qt::AlignCenter);
            return;
        }
        if (std::holds_alternative<Empty>(item)) {
            if (showsEmptyText()) {
                // The icon ends at 44 + 56 = 100, which leaves 12 before the text that
                // emptyTextArea puts at 112.
                paintIcon(painter, QRect(area.center().x() - 28, area.top() + 44, 56, 56), "receipt_long",
                          colors::hint);
                paintText(painter, emptyTextArea(area), m_emptyText, styles::secondary, Qt::AlignCenter);
            } else
                paintSpinner(painter, centeredIn(area, {24, 24}), loopPhase(viewport(), 900ms, area),
                             colors::secondaryText);
            return;
        }
        const auto& row = std::get<MoneyHistoryRow>(item);
        paintRowBackground(painter, state);
        const RowLayout at(row, area);
        paintText(painter, at.title, row.title, styles::label);
        paintText(painter, at.time, row.time, styles::caption);
        paintText(painter, at.amount, row.amount, amountStyle.in(row.amountColor), Qt::AlignRight | Qt::AlignVCenter);
        if (!row.status.isEmpty())
            paintText(painter, at.status, row.status, styles::caption, Qt::AlignRight | Qt::AlignVCenter);
        // The last row has no divider under it. When another page is appended, the former last row
        // gets one at its next paint.
        if (!isLast(row))
            painter.fillRect(QRect(area.left() + margin, area.bottom(), area.width() - 2 * margin, 1),
                             QColor(colors::divider));
    }

    // Gives the same texts in the same rectangles as paintItem, through the same helpers and
    // RowLayout. A change to what is painted has to be made here as well, or the two no longer
    // agree.
    QList<PaintedPart> partsOf(const Item& item, const QRect& area) const override
    {
        if (std::holds_alternative<Header>(item))
            return {{countText(), countArea(area)}};
        if (std::holds_alternative<Empty>(item))
            return showsEmptyText() ? QList<PaintedPart>{{m_emptyText, emptyTextArea(area)}} : QList<PaintedPart>{};
        const auto& row = std::get<MoneyHistoryRow>(item);
        const RowLayout at(row, area);
        QList<PaintedPart> parts{{row.title, at.title}, {row.time, at.time}, {row.amount, at.amount}};
        if (!row.status.isEmpty())
            parts.append({row.status, at.status});
        return parts;
    }

    void tapped(const Item& item, QPoint) override
    {
        // Taps on the header, on the empty item and on rows without an `open` function do nothing.
        if (const auto* row = std::get_if<MoneyHistoryRow>(&item); row && row->open)
            row->open(this);
    }

private:
    static QRect avatarArea(const QRect& area)
    {
        return {area.center().x() - avatarSize / 2, area.top() + 28, avatarSize, avatarSize};
    }

    static QRect countArea(const QRect& area)
    {
        return {area.left(), area.top() + 28 + avatarSize + 12, area.width(), lineHeight(countStyle)};
    }

    static QRect emptyTextArea(const QRect& area)
    {
        return {area.left(), area.top() + 112, area.width(), lineHeight(styles::secondary)};
    }

    // Counts afresh on every call, and only real rows, so Header and Empty do not add to the
    // number. It covers the rows loaded so far, not a total from the server: after a first page of
    // 20 it says 20 even if more follow.
    QString countText() const
    {
        const auto rows = std::ranges::count_if(
            items(), [](const Item& item) { return std::holds_alternative<MoneyHistoryRow>(item); });
        return QString("%1 %2 %3").arg(m_countLabel).arg(rows).arg(m_unit);
    }

    // With `emptyWhileLoading` the text shows at once. Otherwise it waits until no load is
    // pending, so a refresh of an empty tab brings the spinner back until the answer comes.
    bool showsEmptyText() const { return m_emptyWhileLoading || loads == 0; }

    bool isLast(const MoneyHistoryRow& row) const
    {
        // The last item may also be Header or Empty, and then get_if gives null. constLast needs a
        // list that is not empty, which holds here because the row being painted is in it.
        const auto* last = std::get_if<MoneyHistoryRow>(&items().constLast());
        return last && last->key == row.key;
    }

    QString m_countLabel;
    QString m_unit;
    QString m_emptyText;
    bool m_emptyWhileLoading;
};

namespace {

/// One tab: its list, its cursors and its loads.
class HistoryTab : public QObject {
public:
    HistoryTab(const MoneyHistorySpec& spec, const MoneyHistoryTab& tab)
        : m_list(new MoneyHistoryList(spec, tab)), m_fetch(tab.fetch)
    {
        // `hasMore` ignores the count it is handed, so a page shorter than 20 does not end the
        // list; only the cursors decide that.
        paged = new PagedList<Item>(m_list, {.fetch = [this](int page) { return fetch(page); },
                                             .pageSize = 20,
                                             .hasMore = [this](qsizetype) { return m_cursors.hasMore(); },
                                             .ignoresRefreshWhileLoading = true});
        // Stands in until the first answer, so the avatar and a count of 0 are visible from the
        // start.
        paged->seed({Header(), Empty()});
    }

    PagedList<Item>* paged;

private:
    // Loads one page and returns its items. The cursor for `page` is looked up before the request,
    // and the cursor of the answer is stored under the same page number, which is what a later
    // `hasMore` and cursorFor rely on.
    Task<QList<Item>> fetch(int page)
    {
        ++m_list->loads;
        m_list->viewport()->update();
        // Lowers the counter however the coroutine ends, by return or by exception. Without it a
        // failed load would leave the spinner turning for good.
        const Finally loaded(this, [this] {
            --m_list->loads;
            m_list->viewport()->update();
        });
        MoneyPage<MoneyHistoryRow> answer = co_await m_fetch(m_cursors.cursorFor(page));
        QList<Item> rows;
        if (page == 1)
            rows.append(Header());
        for (MoneyHistoryRow& row : answer.records)
            rows.append(std::move(row));
        // Moving the rows out of `records` leaves its length as it was, so this still tells
        // whether the answer had rows. An empty later page adds nothing.
        if (page == 1 && answer.records.isEmpty())
            rows.append(Empty());
        m_cursors.answered(page, std::move(answer.nextCursor));
        co_return rows;
    }

    MoneyHistoryList* m_list;
    std::function<Task<MoneyPage<MoneyHistoryRow>>(std::optional<QString>)> m_fetch;
    CursorPages m_cursors;
};

} // namespace

// Tabs and stack pages are both made in the order of `spec.tabs`, so the index of a tab is also
// the index of its page in the stack.
MoneyHistoryPage::MoneyHistoryPage(MoneyHistorySpec spec)
{
    auto* tabs = new Tabs({spec.tabs[0].label, spec.tabs[1].label});
    tabs->setAccent(spec.accent);
    auto* stack = new QStackedWidget;
    for (const MoneyHistoryTab& tab : spec.tabs) {
        auto* history = new HistoryTab(spec, tab);
        // The callbacks given to PagedList hold the HistoryTab's `this`, and it is no widget that
        // a layout would own, so the stack becomes its parent.
        history->setParent(stack);
        stack->addWidget(history->paged);
    }
    tabs->current.listen(this, [stack](int index) { stack->setCurrentIndex(index); });
    setAppBar(new CustomAppBar(spec.title));
    setBody(Column{Row{Padding{8, 0}, tabs}, Expanded{stack}});
}

} // namespace ondrel
