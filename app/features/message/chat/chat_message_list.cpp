/*
 * Shows a chat as a scrolling column and builds bubbles only for rows on or near the screen. Index
 * 0 is the newest message, at the bottom, and indexes grow upwards to `oldest()`. The position is
 * one anchor row and the y of its lower edge, or `m_following` when the view sticks to the newest
 * message. Scrolling, resizing and new messages change these and then call `layOut`, which
 * corrects them, places the visible rows in `m_placed` from top to bottom, drops distant bubbles
 * and updates the scroll bar. Painting and mouse handling work from `m_placed`, so it must match
 * `m_messages` whenever control returns to the event loop.
 */
#include "features/message/chat/chat_message_list.h"

#include "core/common/time_util.h"
#include "shared/kit/paint.h"

#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWheelEvent>

namespace ondrel {

namespace {

// The space kept below the newest row and, at most, above the oldest.
constexpr int padding = 16;
// More history is asked for when no more than this many pixels remain above the screen.
constexpr int loadMoreReach = 200;
// A time is shown between neighbours whose timestamps differ by more than this; a difference of
// exactly 300000 shows none.
constexpr qint64 dividerGap = 300000;
// How many bubbles may exist beyond those on screen before any are dropped.
constexpr size_t keptRows = 60;
/// The scroll bar counts rows, in this many steps each.
constexpr int barStep = 100;
constexpr TextStyle dividerStyle{11, colors::secondaryText};

} // namespace

ChatMessageList::ChatMessageList(Source source) : m_source(std::move(source))
{
    setAccessibleName("消息列表");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that came and went would change the width, and with it the heights that decide whether it is needed.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    // Without tracking, moves would arrive only while a button is held, and bubbles could not
    // react to hovering.
    viewport()->setMouseTracking(true);
    // The bar is left alone while its slider is held, so it has to catch up on release.
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] { syncScrollBar(); });
    Theme::revision().listen(this, [this] { layOut(); });
}

void ChatMessageList::setMessages(const QList<MessageEntity>& messages)
{
    QList<MessageEntity> before = std::exchange(m_messages, messages);
    // An empty list has no row to anchor to, so the next messages start at the bottom.
    m_following |= messages.isEmpty();
    if (!m_following)
        keepPlace(before);
    refresh();
    // A chat read far back holds thousands of rows.
    destroyInBackground(std::move(before));
}

/// Holds on to the first row on screen that is still where it was in the order, else to the anchor's place in time.
void ChatMessageList::keepPlace(const QList<MessageEntity>& before)
{
    const QList<MessageEntity>& now = m_messages;
    // `m_placed` still describes the old list here, so its indexes are valid in `before`. A row
    // not yet sent may change its number and so its place, which makes it a poor hold unless the
    // number is unchanged.
    for (const Placed& row : std::as_const(m_placed)) {
        const auto found = std::ranges::find(now, row.rowId, &MessageEntity::id);
        const MessageEntity& old = before[row.index];
        if (found != now.end() && (found->seqNo == old.seqNo || old.status == MessageStatus::sent)) {
            m_anchor = int(found - now.begin());
            // `QRect::bottom()` is the last pixel inside: a row at 100 with height 50 gives 149,
            // while the anchor is the edge at 150.
            m_anchorBottom = row.area.bottom() + 1;
            return;
        }
    }
    const qint64 time = before[m_anchor].timestamp;
    const auto older = std::ranges::find_if(now, [time](const MessageEntity& each) { return each.timestamp <= time; });
    // If every message is newer than that time, the search ends past the list and the oldest row
    // is taken.
    m_anchor = std::min(int(older - now.begin()), oldest());
}

void ChatMessageList::refresh()
{
    // Marks the inputs of all bubbles as stale. Each is brought up to date when `bubbleAt` next
    // returns it, so rows off screen cost nothing now.
    ++m_revision;
    layOut();
}

std::optional<qint64> ChatMessageList::readingTime() const
{
    return m_following ? std::nullopt : std::optional(m_messages[m_anchor].timestamp);
}

MessageBubble& ChatMessageList::bubbleAt(int index)
{
    const MessageEntity& message = m_messages.at(index);
    Row& row = m_rows[message.id];
    if (!row.bubble) {
        // The callbacks share this copy. It is later overwritten in place, so they see the current
        // message without being made again.
        row.message = std::make_shared<MessageEntity>(message);
        row.bubble =
            makeOwned<MessageBubble>(viewport(), m_source.inputsOf(message), m_source.callbacksOf(row.message));
        row.bubble->heightChanged.listen(row.bubble.get(), [this] { layOut(); });
        rowBuilt.publish(message);
    } else if (row.revision != m_revision) {
        *row.message = message;
        row.bubble->setInputs(m_source.inputsOf(message));
    }
    row.revision = m_revision;
    return *row.bubble;
}

MessageBubble* ChatMessageList::bubbleOf(qint64 rowId) const
{
    const auto found = m_rows.find(rowId);
    return found == m_rows.end() ? nullptr : found->second.bubble.get();
}

int ChatMessageList::dividerHeight(int index) const
{
    // The oldest row is tested first, which also keeps `index + 1` inside the list.
    const bool showTime =
        index == oldest() || qAbs(m_messages[index].timestamp - m_messages[index + 1].timestamp) > dividerGap;
    return showTime ? lineHeight(dividerStyle) + 22 : 0;
}

int ChatMessageList::heightOf(int index)
{
    // Measuring a row builds its bubble if there is none, so asking for the height of far rows is
    // not free.
    return dividerHeight(index) + bubbleAt(index).heightFor(viewport()->width());
}

QRect ChatMessageList::dividerArea(const Placed& row)
{
    return {row.area.topLeft(), QSize(row.area.width(), row.dividerHeight)};
}

QRect ChatMessageList::bubbleArea(const Placed& row)
{
    return row.area.adjusted(0, row.dividerHeight, 0, 0);
}

/// Moves from a row whose top is known to the topmost row on screen, and leaves no gap above the oldest.
void ChatMessageList::climbToTop(int& index, int& top)
{
    // Adds older rows while there is space above: from top 120, rows of 50 and 90 lead to 70 and
    // then -20.
    while (top > 0 && index < oldest())
        top -= heightOf(++index);
    // Skips rows that lie wholly above the screen: at top -200 a row 150 high is passed, and the
    // next newer one starts at -50.
    while (index > 0 && top + heightOf(index) <= 0)
        top += heightOf(index--);
    // The top is still positive only when the oldest row has been reached; it then sits at most
    // `padding` down, so a short chat begins at the top of the view.
    top = std::min(top, padding);
}

void ChatMessageList::layOut()
{
    m_placed.clear();
    viewport()->update();
    // A hidden list is left with nothing placed; the Show event lays it out.
    if (m_messages.isEmpty() || !isVisible())
        return;

    const int floor = viewport()->height() - padding;
    int index = m_following ? 0 : m_anchor;
    int top = (m_following ? floor : m_anchorBottom) - heightOf(index);
    climbToTop(index, top);

    int bottom = top;
    int below = index;
    while (below >= 0 && bottom < viewport()->height())
        bottom += heightOf(below--);
    // Following is decided anew from where the newest row ends, so scrolling down to it resumes
    // following. In a view 600 high the floor is 584: rows ending at 560 are moved down by 24, and
    // rows ending at 700 leave the list not following.
    m_following = below < 0 && bottom <= floor;
    if (m_following) {
        top += floor - bottom;
        // The shift may have opened space at the top, so older rows are added again.
        climbToTop(index, top);
    }

    // The topmost visible row becomes the anchor. Its lower edge is what is held, so if it changes
    // height it grows upwards and the rows below stay still.
    m_anchor = index;
    m_anchorBottom = top + heightOf(index);
    for (; index >= 0 && top < viewport()->height(); --index) {
        m_placed.append({index, m_messages.at(index).id, QRect(0, top, viewport()->width(), heightOf(index)),
                         dividerHeight(index)});
        bubbleAt(index).moveTo(bubbleArea(m_placed.last()));
        top += m_placed.last().area.height();
    }
    // Only after placing is it known which bubbles are on screen.
    dropDistantRows();
    syncScrollBar();
}

void ChatMessageList::dropDistantRows()
{
    if (m_rows.size() <= keptRows + size_t(m_placed.size()))
        return;
    std::erase_if(m_rows, [this](const auto& entry) {
        // The row that holds the mouse is kept even off screen, so a drag that scrolls it away
        // still has its target.
        return entry.first != m_grabbing && std::ranges::count(m_placed, entry.first, &Placed::rowId) == 0;
    });
}

void ChatMessageList::syncScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    if (bar->isSliderDown() || m_placed.isEmpty())
        return;
    const auto hiddenSteps = [](int pixels, const Placed& row) {
        // Turns hidden pixels into a share of the row: 50 of 200 gives 25 steps. Anything hidden
        // counts at least 1, so the bar does not reach its end too early.
        return pixels <= 0 ? 0 : std::max(1, barStep * pixels / std::max(1, row.area.height()));
    };
    const Placed& first = m_placed.first();
    const Placed& last = m_placed.last();
    const int above = (oldest() - first.index) * barStep + hiddenSteps(-first.area.top(), first);
    const int below = last.index * barStep + hiddenSteps(last.area.bottom() + 1 + padding - viewport()->height(), last);

    // Setting the range or value calls `scrollContentsBy`, which would take it for the user's
    // scrolling and move the rows.
    const QScopedValueRollback syncing(m_syncingBar, true);
    // The index that value 0 stands for. Kept because messages may arrive while the slider is held
    // and the range is not renewed.
    m_barOldest = oldest();
    bar->setRange(0, above + below);
    bar->setPageStep(std::max(barStep, int(m_messages.size()) * barStep - above - below));
    bar->setValue(above);
}

void ChatMessageList::scrollContentsBy(int, int)
{
    if (m_syncingBar || m_messages.isEmpty())
        return;
    const QScrollBar* bar = verticalScrollBar();
    m_glide.jumpTo(m_glided);
    m_following = bar->value() == bar->maximum();
    // The reverse of `syncScrollBar`: with 9 as the oldest, value 225 gives row 7 with 25 steps
    // hidden. If that row is 200 high, its lower edge goes to 150 and its top to -50.
    m_anchor = std::clamp(m_barOldest - bar->value() / barStep, 0, oldest());
    m_anchorBottom =
        heightOf(m_anchor) * (barStep - bar->value() % barStep) / barStep + (bar->value() == 0 ? padding : 0);
    layOut();
    checkOldest();
}

void ChatMessageList::scrollBy(int distance)
{
    if (m_placed.isEmpty())
        return;
    // A positive distance moves towards newer messages. `layOut` sets following again if this
    // reaches the bottom.
    m_following = false;
    m_anchorBottom -= distance;
    layOut();
    if (distance < 0)
        checkOldest();
}

void ChatMessageList::checkOldest()
{
    if (m_placed.isEmpty())
        return;
    int above = -m_placed.first().area.top();
    int index = m_placed.first().index;
    // Measures rows above the screen until more than the reach is found. If 50 pixels are hidden
    // and only rows of 60 and 40 remain, 150 is too little and the signal goes out. It may repeat
    // on every step upwards, so listeners must cope with that.
    while (index < oldest() && above <= loadMoreReach)
        above += heightOf(++index);
    if (above <= loadMoreReach)
        nearOldest.publish();
}

void ChatMessageList::glideBy(int distance, std::chrono::milliseconds duration)
{
    m_glidesToBottom = false;
    const double rest = m_glide.target() - m_glided;
    // What is left of a glide is added only in the same direction: with 80 to go, 120 more makes
    // 200, while -120 drops the 80.
    m_glide.animateTo(m_glided + distance + (rest * distance > 0 ? rest : 0), duration);
}

/// Steps back from the place just reached and glides to it, so that even a far jump shows its direction.
void ChatMessageList::glideIn(int distance)
{
    // Ends a running glide where it is, so that its rest is not added to the new one.
    m_glide.jumpTo(m_glided);
    scrollBy(-distance);
    glideBy(distance, 280ms);
}

void ChatMessageList::stepGlide()
{
    const int reached = qRound(m_glide.value());
    // `m_glided` is the whole-pixel position already applied. Scrolling by the difference between
    // rounded positions keeps fractions from adding up to an error.
    if (const int distance = reached - std::exchange(m_glided, reached))
        scrollBy(distance);
    // Rows that arrived on the way have moved the bottom.
    if (m_glide.value() == m_glide.target() && std::exchange(m_glidesToBottom, false)) {
        m_following = true;
        layOut();
    }
}

void ChatMessageList::scrollToBottom()
{
    m_glidesToBottom = false;
    if (std::exchange(m_following, true))
        return m_glide.jumpTo(m_glided);
    // Measured before `layOut`, which moves the bar to its end and would leave no distance to
    // glide.
    const int distance =
        std::min(viewport()->height() / 2, verticalScrollBar()->maximum() - verticalScrollBar()->value());
    layOut();
    glideIn(distance);
    // Set last, because `glideBy` clears it.
    m_glidesToBottom = m_glide.value() != m_glide.target();
}

void ChatMessageList::scrollToOldest()
{
    scrollTo(oldest());
    // Published even if nothing had to move, so that going to the start asks for more history.
    nearOldest.publish();
}

void ChatMessageList::scrollTo(int index)
{
    if (m_placed.isEmpty())
        return;
    const int middle = viewport()->height() / 2;
    // A row already on screen is glided to the middle from where it is: a centre at 500 in a view
    // 600 high moves by 200.
    if (const auto shown = std::ranges::find(m_placed, index, &Placed::index); shown != m_placed.end())
        return glideBy(shown->area.center().y() - middle, 250ms);
    // A greater index is older and lies above, so the final glide runs upwards. The index must be
    // within the list, as its height is measured.
    const int direction = index > m_anchor ? -1 : 1;
    m_following = false;
    m_anchor = index;
    m_anchorBottom = middle + heightOf(index) / 2;
    layOut();
    glideIn(direction * middle / 2);
}

void ChatMessageList::resizeEvent(QResizeEvent*)
{
    // A strip that comes or goes above the list moves its upper edge, and must not take the rows along.
    const int top = mapTo(window(), QPoint()).y();
    // If the upper edge goes from 100 to 140, the anchor moves up by 40 inside the list and the
    // rows stay where they were in the window.
    m_anchorBottom += std::exchange(m_topInWindow, top) - top;
    layOut();
}

void ChatMessageList::wheelEvent(QWheelEvent* event)
{
    // A touchpad is smooth by itself; the notches of a wheel glide.
    const int turn = event->angleDelta().y();
    // One notch turned away from the user is 120 and glides 120 pixels towards older messages.
    // Finer turns are applied at once, in pixels where the device gives them.
    if (turn % QWheelEvent::DefaultDeltasPerStep == 0)
        glideBy(-turn, 160ms);
    else
        scrollBy(event->pixelDelta().isNull() ? -turn : -event->pixelDelta().y());
}

void ChatMessageList::keyPressEvent(QKeyEvent* event)
{
    // Bubbles come first, and the one that takes the key keeps it from scrolling the list.
    for (const auto& [id, row] : m_rows)
        if (row.bubble->keyEvent(event))
            return;
    // A tenth of the view stays visible from one page to the next.
    const int page = viewport()->height() * 9 / 10;
    const QHash<int, int> distances{
        {Qt::Key_Up, -60}, {Qt::Key_Down, 60}, {Qt::Key_PageUp, -page}, {Qt::Key_PageDown, page}};
    if (const int distance = distances.value(event->key()))
        glideBy(distance, 160ms);
    else if (event->key() == Qt::Key_Home)
        scrollToOldest();
    else if (event->key() == Qt::Key_End)
        scrollToBottom();
    else
        event->ignore();
}

bool ChatMessageList::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: routeMouse(static_cast<QMouseEvent*>(event)); return true;
    case QEvent::Leave:
        // -1 stands for no row here and in `routeMouse`, so no message may have it as its row id.
        if (MessageBubble* left = bubbleOf(std::exchange(m_hovered, {}).value_or(-1)))
            left->mouseLeft();
        break;
    case QEvent::Show: layOut(); break;
    default: break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void ChatMessageList::routeMouse(QMouseEvent* event)
{
    const auto under =
        std::ranges::find_if(m_placed, [&](const Placed& row) { return row.area.contains(event->pos()); });
    const auto hovered = under == m_placed.end() ? std::nullopt : std::optional(under->rowId);
    // A press ties the mouse to its row until a move without buttons, so drags outside the row and
    // the release itself still reach that bubble.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        m_grabbing = hovered;
    else if (event->type() == QEvent::MouseMove && !event->buttons())
        m_grabbing.reset();

    const auto target = m_grabbing ? m_grabbing : hovered;
    if (const auto before = std::exchange(m_hovered, target); before != target)
        if (MessageBubble* left = bubbleOf(before.value_or(-1)))
            left->mouseLeft();
    MessageBubble* bubble = bubbleOf(target.value_or(-1));
    // Cleared before the bubble gets the press, so it can start a new selection. A press with
    // another button on a bubble leaves the selection as it is.
    if (event->type() == QEvent::MouseButtonPress && (event->button() == Qt::LeftButton || !bubble))
        MessageBubble::clearSelection();
    if (bubble)
        bubble->mouseEvent(event);
    if (event->type() == QEvent::MouseButtonPress)
        pressed.publish();
}

void ChatMessageList::paintEvent(QPaintEvent* event)
{
    SmoothPainter painter(viewport());
    paintEachPart(painter, event->region(), [&](const QRegion& part) {
        if (m_source.paintUnder)
            m_source.paintUnder(painter, viewport());
        for (const Placed& row : std::as_const(m_placed)) {
            // The region, not its bounding box: two badges' frames far apart are all that a repaint holds.
            if (const QRect divider = dividerArea(row); !divider.isEmpty() && part.intersects(divider)) {
                const QString time = TimeUtil::formatTime(m_messages.at(row.index).timestamp);
                const QRectF pill =
                    centeredIn(divider, QSizeF(textWidth(time, dividerStyle) + 18, divider.height() - 16));
                fillRounded(painter, pill, 100, QColor(colors::hover));
                paintText(painter, pill, time, dividerStyle, Qt::AlignHCenter);
            }
            // Avatar frames and skins reach a little beyond their row.
            if (const QRect area = bubbleArea(row); part.intersects(area.adjusted(0, -16, 0, 16)))
                bubbleAt(row.index).paint(painter, area);
        }
    });
}

QList<PaintedPart> ChatMessageList::paintedParts() const
{
    QList<PaintedPart> parts;
    for (const Placed& row : m_placed) {
        if (const QRect divider = dividerArea(row); !divider.isEmpty())
            parts.append({TimeUtil::formatTime(m_messages[row.index].timestamp), divider});
        // Not checked for null, because `dropDistantRows` keeps the bubble of every placed row.
        parts += bubbleOf(row.rowId)->paintedParts();
    }
    parts.removeIf([this](const PaintedPart& part) { return !viewport()->rect().contains(part.area.center()); });
    return parts;
}

} // namespace ondrel
