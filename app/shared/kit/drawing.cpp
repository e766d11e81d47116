/*
 * Builds the list of pieces that make up a painted row: each helper works out its rectangle at
 * once and stores a paint function that is given the final place later. Pieces lie back to front,
 * so the order of calls is the order of painting, except for an underlay. A paragraph becomes a
 * drawing of its own, which is then moved into a larger one.
 */
#include "shared/kit/drawing.h"

#include <QTextLayout>

namespace ondrel {

namespace {

/// No line shows more, and measuring a megabyte would stall the window.
constexpr qsizetype longestLine = 200;

QStringList wrapLines(QString text, const TextStyle& style, int width, int maxLines)
{
    // A text layout holds a single paragraph, so newlines become line separators, which break the
    // line within it.
    text = text.left(longestLine * maxLines).replace('\n', QChar::LineSeparator);
    QTextLayout layout(text, style.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line; lines.size() < maxLines && (line = layout.createLine()).isValid();) {
        line.setLineWidth(width - 2);
        // The last allowed line takes up to 200 characters from its start, not just those that
        // fit, so what is left over is still there to be shortened.
        const bool isLast = lines.size() == maxLines - 1;
        lines.append(text.mid(line.textStart(), isLast ? longestLine : line.textLength())
                         .replace(QChar::LineSeparator, ' ')
                         .trimmed());
    }
    layout.endLayout();
    return lines;
}

} // namespace

Piece& Drawing::add(const QRect& area, Piece::Paint paint)
{
    pieces.push_back({.area = area, .paint = std::move(paint)});
    return pieces.back();
}

// Moves the part's pieces from its own origin to `topLeft`. The size of this drawing stays as it
// is, so the caller has to set it.
QRect Drawing::place(Drawing part, QPoint topLeft)
{
    for (Piece& piece : part.pieces) {
        piece.area.translate(topLeft);
        pieces.push_back(std::move(piece));
    }
    return {topLeft, part.size};
}

Piece& Drawing::underlay(const QRect& area, Piece::Paint paint)
{
    return *pieces.insert(pieces.begin(), {.area = area, .paint = std::move(paint)});
}

void Drawing::box(const QRect& area, double radius, ThemeColor color)
{
    add(area, [=](QPainter& painter, const QRect& at) { fillRounded(painter, at, radius, color.get()); });
}

void Drawing::icon(const QRect& area, const QString& icon, ThemeColor color)
{
    add(area, [=](QPainter& painter, const QRect& at) { paintIcon(painter, at, icon, color); });
}

QRect Drawing::line(QPoint topLeft, int width, const QString& text, const TextStyle& style, Qt::Alignment alignment)
{
    const QString shown = text.left(longestLine).replace('\n', ' ');
    QRect area(topLeft, QSize(std::clamp(width, 0, textWidth(shown, style)), lineHeight(style)));
    // In a width of 200, a text 120 wide moves by 80 when aligned right and by 40 when centred.
    if (alignment & (Qt::AlignRight | Qt::AlignHCenter))
        area.translate((width - area.width()) / (alignment & Qt::AlignRight ? 1 : 2), 0);
    add(area, [=](QPainter& painter, const QRect& at) { paintText(painter, at, shown, style); }).label = shown;
    return area;
}

Drawing Drawing::paragraph(const QString& text, const TextStyle& style, int maxWidth, int maxLines,
                           Qt::Alignment alignment)
{
    const QStringList lines = wrapLines(text, style, maxWidth, maxLines);
    Drawing drawing;
    // The widest line must be known before any is placed, since the lines are aligned within it.
    for (const QString& line : lines)
        drawing.size.rwidth() = std::max(drawing.size.width(), std::min(maxWidth, textWidth(line, style)));
    for (const QString& line : lines) {
        drawing.size.setHeight(
            below(drawing.line({0, drawing.size.height()}, drawing.size.width(), line, style, alignment)));
        drawing.pieces.back().label.clear();
    }
    // One piece without paint speaks for the whole text, so the lines give up their own labels.
    drawing.add({{}, drawing.size}).label = text.left(longestLine * maxLines);
    return drawing;
}

} // namespace ondrel
