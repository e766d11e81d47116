/*
 * Paints the cards of the complaint history without a widget for each of them. CardLayout is the
 * one place that measures: heightOf(), paintItem() and partsOf() each build it anew from the
 * record and a rectangle, so height, drawing and reported parts agree as long as record and width
 * are the same. Nothing is cached, and a change to the layout reaches all three at once.
 */
#include "features/profile/complaints/complaint_cards.h"

#include "core/common/time_util.h"
#include "features/profile/complaints/complaint_codes.h"
#include "shared/kit/paint.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"

namespace ondrel {

namespace {

constexpr int margin = 16;
constexpr int padding = 14;
constexpr int radius = 12;
constexpr int noteIcon = 16;
constexpr TextStyle lineStyle = styles::secondary;
constexpr TextOptions wrapped{.maxLines = 3, .lineHeight = 1.4};

const QString reviewNote = "我们正在核实您的投诉，请耐心等待反馈结果，感谢您的反馈";

/// Where the pieces of one card lie in its row.
struct CardLayout {
    CardLayout(const Json& record, bool processed, const QRect& row)
    {
        // The card is at most 560 wide and centred: a row of 400 gives a card of 368 at 16 with
        // 340 inside, a row of 800 gives one of 560 at 120.
        const int width = std::min(row.width() - 2 * margin, 560);
        const int left = row.left() + (row.width() - width) / 2, inner = width - 2 * padding;
        // Half the margin lies above the card and half below, so two neighbours stand a full
        // margin apart.
        int y = row.top() + margin / 2 + padding;
        nameText = record["targetName"].text("未指定对象");
        name = TextBlock(nameText, styles::subtitle, inner);
        nameAt = {left + padding, y};
        y += name.size().height() + 8;
        texts = {"投诉原因: " + complaints::reasonText(record["type"]),
                 "投诉时间: " + TimeUtil::formatFriendlyTime(record["createTime"])};
        // The tab chooses the third line and the note, so a record whose own status disagrees is
        // still laid out as its tab demands.
        texts.append(processed ? "处理结果: " + complaints::resultText(record["resolvedType"], "已处理")
                               : "投诉内容: " + record["content"].text());
        for (const QString& text : std::as_const(texts)) {
            lines.append({TextBlock(text, lineStyle, inner, wrapped), QPoint(left + padding, y)});
            y += lines.last().first.size().height() + 6;
        }
        noteText = processed ? record["resolvedSummary"].text("无说明") : reviewNote;
        // The three eights are the space left of the icon, between icon and text, and right of the
        // text. Of 340 inside, the text gets 300.
        note = TextBlock(noteText, styles::caption, inner - 3 * 8 - noteIcon, {.maxLines = 4, .lineHeight = 1.4});
        // With the 6 already added after the last line, the box starts 10 below it.
        noteBox = QRect(left + padding, y + 4, inner, note.size().height() + 2 * 8);
        noteAt = {noteBox.left() + 2 * 8 + noteIcon, noteBox.top() + 8};
        iconArea = QRect(noteBox.left() + 8, noteBox.top() + 8 + 1, noteIcon, noteIcon);
        card = QRect(left, row.top() + margin / 2, width, noteBox.bottom() + padding - row.top() - margin / 2);
    }

    QString nameText, noteText;
    QStringList texts;
    TextBlock name, note;
    QPoint nameAt, noteAt;
    QList<std::pair<TextBlock, QPoint>> lines;
    QRect noteBox, iconArea, card;
};

} // namespace

ComplaintCards::ComplaintCards(const QString& name, bool processed) : ItemList(name), m_processed(processed) {}

QString ComplaintCards::keyOf(const Json& record) const
{
    return record["id"].text();
}

int ComplaintCards::heightOf(const Json& record) const
{
    // Wrapping depends on the width, so the viewport's is used. QRect::bottom() is the last pixel
    // inside, hence the 1: a card whose bottom() is 213 needs a row of 222, of which 8 lie below
    // it.
    return CardLayout(record, m_processed, viewport()->rect()).card.bottom() + 1 + margin / 2;
}

void ComplaintCards::paintItem(QPainter& painter, const Json& record, const RowState& state)
{
    const CardLayout at(record, m_processed, state.area);
    fillRounded(painter, at.card, radius, state.pressed ? colors::selectedRow : colors::card);
    strokeRounded(painter, at.card, radius, state.focused ? colors::primary : colors::divider);
    at.name.paint(painter, at.nameAt);
    for (const auto& [line, place] : at.lines)
        line.paint(painter, place);
    if (m_processed) {
        const bool upheld = complaints::isUpheld(record);
        const ThemeColor mark = upheld ? colors::success : colors::danger;
        fillRounded(painter, at.noteBox, 8, mark.faded(0.1));
        paintIcon(painter, at.iconArea, upheld ? "check_circle" : "error", mark);
    } else {
        fillRounded(painter, at.noteBox, 8, colors::primary.faded(0.08));
        paintIcon(painter, at.iconArea, "schedule", colors::primary);
    }
    at.note.paint(painter, at.noteAt);
}

QList<PaintedPart> ComplaintCards::partsOf(const Json& record, const QRect& area) const
{
    const CardLayout at(record, m_processed, area);
    QList<PaintedPart> parts{{at.nameText, QRect(at.nameAt, at.name.size())}};
    // The constructor adds one line for each text, so an index is valid in both lists.
    for (qsizetype index = 0; index < at.lines.size(); ++index)
        parts.append({at.texts[index], QRect(at.lines[index].second, at.lines[index].first.size())});
    const bool upheld = complaints::isUpheld(record);
    // The icon has no text of its own, so its area gets the word for what it shows.
    parts.append({m_processed ? (upheld ? "已核实" : "未采纳") : "审核中", at.iconArea});
    parts.append({at.noteText, QRect(at.noteAt, at.note.size())});
    return parts;
}

void ComplaintCards::tapped(const Json& record, QPoint)
{
    // The path carries the id alone and not the record.
    ResponsiveUtil::push(this, Path("/complaint_detail").with("id", record["id"].value()));
}

} // namespace ondrel
