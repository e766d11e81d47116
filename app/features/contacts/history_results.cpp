/*
 * Paints the hits of a history search in two forms: text rows with avatar and time, and a grid of
 * square thumbnails. Both work out their geometry anew from the row's area, through `RowLayout` or
 * `cellsOf`, so that painting, `partsOf` and the grid's taps agree on the same rectangles. The
 * grid's rows refer to messages by index, so `setMessages` replaces both together. The owner has
 * to set `onTap` on either list before a tap arrives.
 */
#include "features/contacts/history_results.h"

#include "core/common/clock.h"
#include "features/contacts/chat_history_search.h"
#include "shared/kit/paint.h"
#include "shared/widgets/people/avatar_painter.h"
#include "shared/widgets/people/name_layout.h"

namespace ondrel {

namespace {

constexpr int padding = 16;
constexpr int avatarSide = 44;
constexpr int resultHeight = 72;
constexpr int columns = 3;
constexpr int cellGap = 8;
constexpr double cellRadius = 6;
constexpr TextStyle nameStyle = styles::body.bold();
constexpr TextStyle summaryStyle = styles::secondary;
constexpr TextStyle timeStyle = styles::caption.in(colors::hint);
constexpr TextStyle labelStyle{10, colors::white};

/// The date and time in a cell's corner, one line each where the cell is too small for both, as in a side pane.
QList<PaintedPart> timeLines(const QRect& cell, const QString& time)
{
    // The 16 leaves 8 on each side: a text 90 wide stays on one line in a cell of 106, but at 105
    // it is split at its spaces.
    const QStringList texts = textWidth(time, labelStyle) + 16 <= cell.width() ? QStringList{time} : time.split(' ');
    const int side = lineHeight(labelStyle);
    QList<PaintedPart> lines;
    // `QRect::bottom()` is the last pixel row, hence the + 1. The 4 is the gap below the label's
    // plate and the 1 is the plate's margin: in a cell from 0 to 100 the text ends at 95.
    int bottom = cell.bottom() + 1 - 4 - 1;
    // Lines are placed from the lowest upwards, and each is prepended so that the result still
    // reads from top to bottom.
    for (auto text = texts.crbegin(); text != texts.crend(); ++text) {
        const int width = std::min(textWidth(*text, labelStyle), cell.width() - 16);
        lines.prepend({*text, QRect(cell.right() + 1 - 8 - width, bottom - side, width, side)});
        bottom -= side;
    }
    return lines;
}

struct RowLayout {
    explicit RowLayout(const QRect& area, const QString& time)
    {
        // In a row 72 high that starts at 0, `center().y()` is 35, so the avatar starts at 35 - 22
        // + 1 = 14 and leaves 14 below it.
        avatar = QRect(area.left() + padding, area.center().y() - avatarSide / 2 + 1, avatarSide, avatarSide);
        const int timeWidth = textWidth(time, timeStyle);
        const int left = avatar.right() + 1 + 12, right = area.right() + 1 - padding;
        const int lines = lineHeight(nameStyle) + 4 + lineHeight(summaryStyle);
        const int top = area.center().y() - lines / 2 + 1;
        this->time = QRect(right - timeWidth, top, timeWidth, lineHeight(timeStyle));
        // The time keeps its full width and the name gets what is left, down to 0 in a narrow row.
        name = QRect(left, top, std::max(0, this->time.left() - 8 - left), lineHeight(nameStyle));
        summary = QRect(left, name.bottom() + 1 + 4, std::max(0, right - left), lineHeight(summaryStyle));
    }

    QRect avatar, name, summary, time;
};

/// A line of the message as the row shows it, on one line.
QString oneLine(const QString& text)
{
    return QString(text).replace('\n', ' ');
}

} // namespace

HistoryResultList::HistoryResultList(HistorySenders& senders) : ItemList("搜索结果"), m_senders(senders)
{
    viewport()->setCursor(Qt::PointingHandCursor);
}

void HistoryResultList::setKeyword(const QString& keyword)
{
    // `std::exchange` returns the old keyword, so only a real change repaints. The items can stay,
    // since the highlight is applied while painting.
    if (std::exchange(m_keyword, keyword) != keyword)
        viewport()->update();
}

int HistoryResultList::heightOf(const MessageEntity&) const
{
    return resultHeight;
}

void HistoryResultList::paintItem(QPainter& painter, const MessageEntity& message, const RowState& state)
{
    const QString time = ChatHistorySearch::rowTime(message.timestamp, nowMs());
    const RowLayout at(state.area, time);
    paintRowBackground(painter, state);
    // The divider starts at the name's left edge and leaves the avatar's column free.
    painter.fillRect(QRect(at.name.left(), state.area.bottom(), state.area.right() - at.name.left(), 1),
                     colors::divider.get());
    const QString name = m_senders.nameOf(message);
    const QString avatar = m_senders.avatarOf(message);
    // An avatar that does not begin with `http` gives way to the group's picture.
    paintOndrelAvatar(
        painter, at.avatar,
        {.avatarUrl = avatar.startsWith(u"http") ? avatar : m_senders.groupPicture(), .name = name, .borderRadius = 8},
        viewport());
    paintText(painter, at.name, name, nameStyle);
    NameLayout({.name = oneLine(ChatHistorySearch::summaryOf(message)), .showBadges = false, .highlight = m_keyword},
               summaryStyle)
        .paint(painter, at.summary, viewport());
    paintText(painter, at.time, time, timeStyle);
}

QList<PaintedPart> HistoryResultList::partsOf(const MessageEntity& message, const QRect& area) const
{
    const QString time = ChatHistorySearch::rowTime(message.timestamp, nowMs());
    const RowLayout at(area, time);
    return {{m_senders.nameOf(message), at.name},
            {oneLine(ChatHistorySearch::summaryOf(message)), at.summary},
            {time, at.time}};
}

HistoryMediaGrid::HistoryMediaGrid() : ItemList("图片与视频")
{
    viewport()->setCursor(Qt::PointingHandCursor);
}

void HistoryMediaGrid::setMessages(QList<MessageEntity> messages)
{
    // Replaced before `setItems`, because the heights and cells of the new rows are worked out
    // from `m_messages`.
    m_messages = std::move(messages);
    QList<MediaRow> rows;
    // Rounds up: 7 messages give (7 + 2) / 3 = 3 rows, which start at 0, 3 and 6.
    rows.reserve((m_messages.size() + columns - 1) / columns);
    for (qsizetype first = 0; first < m_messages.size(); first += columns)
        rows.append({first, m_messages[first].messageId});
    setItems(std::move(rows));
}

int HistoryMediaGrid::cellSide() const
{
    // A viewport 380 wide gives (380 - 32 - 16) / 3 = 110, rounded down, with the spare pixels
    // left at the right. The side stays at least 1 even when the gaps alone exceed the width.
    return std::max(1, (viewport()->width() - 2 * padding - (columns - 1) * cellGap) / columns);
}

int HistoryMediaGrid::heightOf(const MediaRow& row) const
{
    // With cells of 110, three rows are 126, 118 and 134 high: the outer padding belongs to the
    // first and last rows. A sole row has both and is 142 high. `cellsOf` must use the same top
    // offset.
    const bool isLast = row.first + columns >= m_messages.size();
    return (row.first == 0 ? padding : cellGap) + cellSide() + (isLast ? padding : 0);
}

QList<std::pair<qsizetype, QRect>> HistoryMediaGrid::cellsOf(const MediaRow& row, const QRect& area) const
{
    const int side = cellSide();
    const int top = area.top() + (row.first == 0 ? padding : cellGap);
    QList<std::pair<qsizetype, QRect>> cells;
    // The last row may be short: of 7 messages, the row from 6 on has a single cell.
    for (qsizetype index = row.first; index < std::min(row.first + columns, m_messages.size()); ++index) {
        const int column = int(index - row.first);
        cells.append({index, QRect(area.left() + padding + column * (side + cellGap), top, side, side)});
    }
    return cells;
}

void HistoryMediaGrid::paintItem(QPainter& painter, const MediaRow& row, const RowState& state)
{
    for (const auto& [index, cell] : cellsOf(row, state.area)) {
        // Checked before `paintCell`, where the thumbnail is looked up and its image asked for, so
        // cells outside the painted region cost neither.
        if (!isExposed(painter, cell))
            continue;
        const MessageEntity& message = m_messages[index];
        paintCell(painter, cell, message);
    }
}

void HistoryMediaGrid::paintCell(QPainter& painter, const QRect& cell, const MessageEntity& message)
{
    using Kind = ChatHistorySearch::Thumbnail::Kind;
    const ChatHistorySearch::Thumbnail thumbnail = ChatHistorySearch::thumbnailOf(message);
    ImageState shown = ImageState::Failed;
    if (thumbnail.kind == Kind::Picture) {
        const ImageSpec spec{thumbnail.source, ImageFit::Cover, cellRadius};
        // An `http` source goes through the cached image painter and any other through
        // `paintImage`. Both get a plain plate while loading; a failure is drawn here for the
        // other sources alone.
        shown = thumbnail.source.startsWith(u"http") ? paintCachedImage(painter, cell, spec, viewport())
                                                     : paintImage(painter, cell, spec, viewport());
        if (shown == ImageState::Loading)
            fillRounded(painter, cell, cellRadius, colors::field);
        else if (shown == ImageState::Failed && !thumbnail.source.startsWith(u"http"))
            paintImageError(painter, cell, cellRadius);
    } else if (thumbnail.kind == Kind::Broken) {
        paintImageError(painter, cell, cellRadius);
    } else {
        fillRounded(painter, cell, cellRadius, colors::field);
        paintIcon(painter, centeredIn(cell, {28, 28}), "image", colors::hint);
    }

    // The video mark and the time lie over the picture, so they have to be painted after it.
    if (ChatHistorySearch::isVideo(message)) {
        fillRounded(painter, cell, cellRadius, colors::black.faded(0.3));
        paintIcon(painter, centeredIn(cell, {36, 36}), "play_circle_outline", colors::white);
    }
    if (const QString time = ChatHistorySearch::cellTime(message); !time.isEmpty()) {
        const QList<PaintedPart> lines = timeLines(cell, time);
        // Uniting a null `QRect` with another gives the other, so this grows into the box around
        // all lines and one plate covers them.
        QRect label;
        for (const PaintedPart& line : lines)
            label |= line.area;
        fillRounded(painter, label.marginsAdded({4, 1, 4, 1}), 4, colors::black.faded(0.55));
        for (const PaintedPart& line : lines)
            paintText(painter, line.area, line.text, labelStyle);
    }
}

QList<PaintedPart> HistoryMediaGrid::partsOf(const MediaRow& row, const QRect& area) const
{
    QList<PaintedPart> parts;
    for (const auto& [index, cell] : cellsOf(row, area)) {
        const MessageEntity& message = m_messages[index];
        parts.append({ChatHistorySearch::summaryOf(message), cell});
        if (const QString time = ChatHistorySearch::cellTime(message); !time.isEmpty())
            parts.append(timeLines(cell, time));
    }
    return parts;
}

void HistoryMediaGrid::tapped(const MediaRow& row, QPoint place)
{
    // Only the row and the point are passed in, so the row's area is looked up from the point. The
    // cells are then laid out as for painting, and a tap in a gap matches none and does nothing.
    const int at = rowAt(place);
    for (const auto& [index, cell] : cellsOf(row, rowArea(at)))
        if (cell.contains(place))
            return onTap(m_messages[index]);
}

} // namespace ondrel
