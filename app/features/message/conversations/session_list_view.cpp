/*
 * Draws the conversation rows, slides them aside to uncover three actions, and turns presses, taps
 * and the wheel into calls on the session services. Painting goes through `laidOut`, which keeps
 * measured rows by session id and measures one again when what it was made from has changed. Group
 * summaries arrive from a provider, and `m_summariesRevision` goes up with each arrival so that a
 * kept row knows when to compare again. `swipeActionsOf` serves the painted strip, the taps on it
 * and the context menu alike, so its order matters to all three.
 */
#include "features/message/conversations/session_list_view.h"

#include "core/database/session_store.h"
#include "features/message/conversations/session_actions.h"
#include "features/message/conversations/session_list_item.h"
#include "services/contacts/contacts_provider.h"
#include "services/message/session_service.h"
#include "shared/kit/menu.h"
#include "shared/kit/paint.h"
#include "shared/navigation/menu.h"
#include "shared/navigation/responsive_util.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/people/vip_name_text.h"
#include "shared/widgets/window/app_scaffold.h"

#include <QApplication>
#include <QMouseEvent>

namespace ondrel {

namespace {

constexpr int animatedRows = 3;
// With 20 rows, painting row 15 or a later one starts the check in `checkNearEnd`, which measures
// from the same row.
constexpr int rowsBeforeEnd = 5;

struct SessionSwipeAction {
    QString label;
    QString icon;
    ThemeColor color;
    Action onTap;
};
using SwipeActions = std::array<SessionSwipeAction, 3>;

// Each callback holds its own copy of the session or its id, so it stays usable after the list has
// replaced its items. `showSessionContextMenu` unpacks the result by position: pin,
// do-not-disturb, delete.
SwipeActions swipeActionsOf(const SessionEntity& session)
{
    return {{
        {session.isTop ? "取消置顶" : "置顶", session.isTop ? "assets/icons/common/unpin.svg" : "push_pin",
         colors::brand, [session] { SessionActions::instance().togglePin(session); }},
        {session.isDnd ? "取消免打扰" : "免打扰", session.isDnd ? "notifications_active" : "notifications_off",
         colors::warning, [session] { SessionActions::instance().toggleDnd(session); }},
        {"删除", "delete", colors::badge, [id = session.sessionId] { SessionActions::instance().deleteSession(id); }},
    }};
}

/// The actions share what the row has uncovered, so they grow with the drag.
QRect actionArea(const QRect& row, int offset, int index)
{
    // `offset` is zero or negative. For a row ending at 300 and an offset of -100, the edges are
    // 200, 233, 266 and 300: neighbours share an edge, so rounding leaves no gap between them. The
    // 1 is there because `QRect::right()` lies one short of the true edge.
    const auto edge = [&](int i) { return row.right() + 1 + offset - offset * i / 3; };
    return {edge(index), row.top(), edge(index + 1) - edge(index), row.height()};
}

void paintSwipeActions(QPainter& painter, const SessionEntity& session, const QRect& row, int offset)
{
    // Icon and label are placed as if the action were fully open, so a partly uncovered action
    // cuts them off at its clip instead of squeezing them.
    constexpr int fullWidth = SlidableItem::actionsWidth / 3;
    for (int index = 0; const SessionSwipeAction& action : swipeActionsOf(session)) {
        const QRect area = actionArea(row, offset, index++);
        const PainterSaver saver(painter);
        painter.setClipRect(area, Qt::IntersectClip);
        painter.fillRect(area, action.color.get());
        const QRectF content = centeredIn(area, {fullWidth, 38});
        // In the box 38 high, the icon takes the upper 20 and the label starts at 22.
        paintIcon(painter, centeredIn(content.adjusted(0, 0, 0, -18), {20, 20}), action.icon, colors::white);
        paintText(painter, content.adjusted(0, 22, 0, 0), action.label, {11, colors::white, QFont::Medium},
                  Qt::AlignHCenter);
    }
}

} // namespace

SessionListView::SessionListView()
    : ItemList("会话列表"), m_slider(this, [this](int row) { return keyOf(items()[row]); }), m_afterTap([this] {
          m_tappedId.clear();
          viewport()->update();
      })
{
    viewport()->setCursor(Qt::PointingHandCursor);
    // A repaint is enough here: the selection is read while painting and is not part of a kept
    // row.
    selectedSessionIdProvider().listen(this, [this] { viewport()->update(); });
    groupSummariesStreamProvider().watch(this, [this](const AsyncValue<QList<GroupSummaryEntity>>& groups) {
        // Clearing first drops the groups that the new list no longer holds.
        m_groupSummaries.clear();
        for (const GroupSummaryEntity& group : groups.get())
            m_groupSummaries.insert(group.groupId, group);
        // Without this step `laidOut` would go on returning rows made from the former summaries.
        ++m_summariesRevision;
        viewport()->update();
    });
    // The areas are those of a fully open row, and they do not overlap, so at most one action
    // runs.
    m_slider.actionTapped.listen(this, [this](int row, QPoint place) {
        for (int index = 0; const SessionSwipeAction& action : swipeActionsOf(items()[row].session))
            if (actionArea(rowArea(row), -SlidableItem::actionsWidth, index++).contains(place))
                action.onTap();
    });
}

// The pointer leads into `m_groupSummaries` and is good only until the summaries next change,
// which is why `LaidOut` stores a copy.
const GroupSummaryEntity* SessionListView::summaryOf(const SessionEntity& session) const
{
    if (session.type != SessionType::group)
        return nullptr;
    const auto found = m_groupSummaries.constFind(groupIdOfSession(session));
    return found == m_groupSummaries.cend() ? nullptr : &*found;
}

int SessionListView::heightOf(const SessionWithDetail&) const
{
    return SessionListItem::height();
}

bool SessionListView::isSelected(const SessionWithDetail& item) const
{
    return ResponsiveUtil::isDesktop() && selectedSessionIdProvider().get() == keyOf(item);
}

void SessionListView::paintUnderRows(QPainter& painter)
{
    // The badges' frames repaint a little of the list many times a second: the page under it need not be painted too,
    // nor under a row that fills its area and is not slid aside.
    const QRect repainted = painter.clipBoundingRect().toAlignedRect();
    // A repaint that reaches beyond one row fails this test and gets the backdrop.
    if (const int row = rowAt(repainted.topLeft()); row >= 0 && rowArea(row).contains(repainted)) {
        const SessionWithDetail& item = items()[row];
        if (m_slider.offsetOf(keyOf(item)) == 0 && SessionListItem::isFilled(item.session, isSelected(item)))
            return;
    }
    AppScaffold::paintBackdropUnder(painter, viewport());
}

void SessionListView::paintItem(QPainter& painter, const SessionWithDetail& item, const RowState& state)
{
    // The index comes from the address, so `item` must be the element of `items()` itself and not
    // a copy.
    const qsizetype index = &item - items().constData();
    const int offset = m_slider.offsetOf(keyOf(item));
    // The slide is part of the area, so a row is measured again at each step of a drag.
    const SessionListItem& row = laidOut(item, state.area.translated(offset, 0), index < animatedRows);
    RowState look = state;
    look.pressed |= keyOf(item) == m_tappedId;
    row.paintBackground(painter, look, isSelected(item));
    row.paint(painter, viewport());
    if (index + 1 < items().size())
        painter.fillRect(
            QRectF(state.area).adjusted(SessionListItem::dividerIndent + offset, state.area.height() - 0.5, 0, 0),
            colors::divider.get());
    // The strip uses the unmoved area and comes last, over the row's shifted content.
    if (offset < 0)
        paintSwipeActions(painter, item.session, state.area, offset);
    // The check waits for a zero timer, so listeners of `nearEnd` are not called in the middle of
    // painting.
    if (index >= items().size() - rowsBeforeEnd)
        m_afterPaint.once(0ms);
}

const SessionListItem& SessionListView::laidOut(const SessionWithDetail& item, const QRect& area, bool animated)
{
    const int revision = Theme::revision().get();
    // The local time of day costs a look at the time zone, so the day's end is found once a day.
    if (const qint64 now = QDateTime::currentMSecsSinceEpoch(); now >= m_dayEndsMs) {
        // `m_dayEndsMs` starts at 0, so the first call always comes through here.
        m_dayEndsMs = QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
        m_laidOut.clear();
    }
    LaidOut* const kept = m_laidOut.find(keyOf(item));
    const bool fits = kept && kept->area == area && kept->animated == animated && kept->revision == revision;
    // A badge's frame repaints the row many times a second, while the list and its summaries stay as they were.
    if (fits && kept->itemsRevision == itemsRevision() && kept->summariesRevision == m_summariesRevision)
        return kept->row;
    const GroupSummaryEntity* const summary = summaryOf(item.session);
    // The list or the summaries have changed, though perhaps not for this row. If its values are
    // still equal, only the revisions are brought up to date, and the next frame takes the short
    // way above.
    if (fits && (kept->summary ? summary && *kept->summary == *summary : !summary) && kept->item == item) {
        kept->itemsRevision = itemsRevision();
        kept->summariesRevision = m_summariesRevision;
        return kept->row;
    }
    // The item and the summary are copied for later comparison. The returned reference leads into
    // the map, so a caller uses it at once and does not keep it.
    m_laidOut.insert(keyOf(item),
                     {item, summary ? std::optional(*summary) : std::nullopt, area, animated, revision, itemsRevision(),
                      m_summariesRevision, SessionListItem(item, summary, area, animated)});
    return m_laidOut.find(keyOf(item))->row;
}

// With 20 rows the top of row 15 must be above the viewport's bottom; with fewer than five, row 0
// is measured.
void SessionListView::checkNearEnd() const
{
    // The list may have grown since it was painted.
    if (rowArea(std::max(0, int(items().size()) - rowsBeforeEnd)).top() < viewport()->height())
        nearEnd.publish();
}

// The row is laid out afresh, leaving the kept ones alone. The actions are listed only when the
// row is fully open.
QList<PaintedPart> SessionListView::partsOf(const SessionWithDetail& item, const QRect& area) const
{
    const int offset = m_slider.offsetOf(keyOf(item));
    QList<PaintedPart> parts = SessionListItem(item, summaryOf(item.session), area.translated(offset, 0)).parts();
    if (offset == -SlidableItem::actionsWidth)
        for (int index = 0; const SessionSwipeAction& action : swipeActionsOf(item.session))
            parts.append({action.label, actionArea(area, offset, index++)});
    return parts;
}

void SessionListView::mousePressEvent(QMouseEvent* event)
{
    ItemList::mousePressEvent(event);
    const int row = rowAt(event->pos());
    // The press already starts the preload, ahead of the tap that opens the conversation.
    // `isSystem` does not depend on the summary, so null will do.
    if (row >= 0 && event->button() == Qt::LeftButton && !SessionLook(items()[row], nullptr).isSystem)
        SessionService::instance().preload(keyOf(items()[row]));
}

void SessionListView::wheelEvent(QWheelEvent* event)
{
    scrolledByWheel.publish();
    ItemList::wheelEvent(event);
}

void SessionListView::tapped(const SessionWithDetail& item, QPoint)
{
    if (QWidget* focused = QApplication::focusWidget(); focused && focused != this)
        focused->clearFocus();
    // The id, not the row number, is remembered, so the pressed look follows the conversation if
    // the order changes meanwhile.
    m_tappedId = keyOf(item);
    m_afterTap.once(150ms);
    SessionActions::instance().open(item, summaryOf(item.session));
}

void SessionListView::longPressed(const SessionWithDetail& item, QPoint place)
{
    const SessionListItem row(item, summaryOf(item.session), rowArea(rowAt(place)));
    // With the left button still held on the name, the name is copied; any other long press opens
    // the menu.
    if (QApplication::mouseButtons().testFlag(Qt::LeftButton) && row.nameArea().contains(place))
        copyName(row.name());
    else
        showSessionContextMenu(item.session, place);
}

void SessionListView::showSessionContextMenu(const SessionEntity& session, QPoint place)
{
    const auto [pin, dnd, remove] = swipeActionsOf(session);
    showMenu(viewport(), place,
             {{session.isTop ? "取消置顶" : "置顶对话", pin.icon, pin.onTap},
              {session.isDnd ? "取消免打扰" : "消息免打扰", dnd.icon, dnd.onTap},
              {.label = "删除对话",
               .icon = "delete_outline",
               .onTap = remove.onTap,
               .destructive = true,
               .separated = true}});
}

} // namespace ondrel
