/*
 * Lays out, paints and selects the text of one message with emoji pictures set into the lines. The
 * constructor swaps each recognised emoji for one placeholder character, so the text layout, the
 * cursor positions and the selection all count an emoji as a single position. layOut then makes
 * the placeholder invisible and as wide as the picture, and records the line stretches and emoji
 * areas that paint, tap and positionAt read. It therefore has to run before those three, and again
 * whenever the width or the style changes. The selection is a pair of positions in the layout's
 * text, not in the source.
 */
#include "features/message/bubbles/message_text.h"

#include "features/message/emoji/animated_emoji.h"
#include "shared/kit/paint.h"

#include <QTextBoundaryFinder>
#include <QWidget>

namespace ondrel {

namespace {

// Beyond these, laying out one message would stall the window. The menu still copies all of it.
constexpr qsizetype longestText = 10000;
constexpr qsizetype mostEmoji = 300;

/// An ideograph, so that a line may break on either side of it.
constexpr QChar placeholder(u'口');
constexpr int emojiAdvance = inlineEmojiSize + 2 * inlineEmojiMargin;

// Cuts between characters, not inside one: if the first unit left out is a low surrogate, its high
// half would be the last unit kept, so one unit fewer stays. With an emoji on units 9999 and
// 10000, the result is 9999 units and the ellipsis.
QString shortened(const QString& text)
{
    return text.size() <= longestText ? text : text.left(longestText - text[longestText].isLowSurrogate()) + "…";
}

} // namespace

MessageText::MessageText(QWidget* host, const QString& content) : m_host(host), m_source(shortened(content))
{
    QString text;
    for (const EmojiRun& run : splitEmojiRuns(m_source)) {
        // Once the limit is reached, the emoji that follow stay in the text as the tokens they
        // were written as.
        const bool isInline = run.emoji && m_emoji.size() < mostEmoji;
        if (isInline)
            m_emoji.append({int(text.size()), run.emoji, run.text});
        text += isInline ? QString(placeholder) : run.text;
    }
    // QTextLayout breaks a line at the separator, not at a newline. The swap is one character for
    // one, so the emoji positions recorded above stay right.
    m_layout.setText(text.replace(u'\n', QChar::LineSeparator));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    m_layout.setTextOption(option);
    m_layout.setCacheEnabled(true);
}

QSize MessageText::layOut(const TextStyle& style, int maxWidth)
{
    m_ink = style.color;
    m_layout.setFont(style.font());
    QTextCharFormat hidden;
    hidden.setForeground(Qt::transparent);
    hidden.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    // The spacing is added to the character's own advance, so the placeholder ends up exactly
    // emojiAdvance wide and line breaking leaves room for the picture. If that were 24 and the
    // font drew the placeholder 15 wide, the spacing would be 9.
    hidden.setFontLetterSpacing(emojiAdvance - QFontMetricsF(style.font()).horizontalAdvance(placeholder));
    QList<QTextLayout::FormatRange> formats;
    for (const InlineEmoji& each : std::as_const(m_emoji))
        formats.append({each.position, 1, hidden});
    m_layout.setFormats(formats);

    m_lines.clear();
    QSizeF size(0, 0);
    auto next = m_emoji.cbegin();
    m_layout.beginLayout();
    for (QTextLine line; (line = m_layout.createLine()).isValid();) {
        line.setLineWidth(maxWidth);
        // The emoji are sorted by position, so one pass serves all lines: `first` is where this
        // line's emoji begin and `next` moves to the first one beyond it. When both are equal the
        // line has no emoji and keeps the plain line height.
        const auto first = std::exchange(next, std::find_if(next, m_emoji.cend(), [&](const InlineEmoji& each) {
                                             return each.position >= line.textStart() + line.textLength();
                                         }));
        const int height = std::max(lineHeight(style), first == next ? 0 : inlineEmojiSize + 2);
        // The text line is centred in the height chosen for it, and the offset is rounded to keep
        // the text on whole pixels.
        line.setPosition({0, size.height() + std::round((height - line.height()) / 2)});
        m_lines.append({0, size.height(), line.naturalTextWidth(), double(height)});
        size = {std::max(size.width(), line.naturalTextWidth()), size.height() + height};
    }
    m_layout.endLayout();

    for (InlineEmoji& each : m_emoji) {
        const QTextLine line = m_layout.lineForTextPosition(each.position);
        // In right-to-left text the leading edge of a character is its right one, so the smaller
        // of both edges is taken as the left.
        const double left = std::min(line.cursorToX(each.position), line.cursorToX(each.position, QTextLine::Trailing));
        each.area = {std::round(left) + inlineEmojiMargin,
                     m_lines[line.lineNumber()].center().y() - inlineEmojiSize / 2.0, inlineEmojiSize, inlineEmojiSize};
    }
    return {std::min(maxWidth, qCeil(size.width())), qCeil(size.height())};
}

void MessageText::paint(QPainter& painter, QPoint topLeft, ThemeColor highlight) const
{
    const auto isOnHost = [&](const QRectF& area) {
        return area.bottom() + topLeft.y() > 0 && area.top() + topLeft.y() < m_host->height();
    };
    painter.setPen(m_ink.get());
    for (int index = 0; index < m_lines.size(); ++index) {
        if (!isOnHost(m_lines[index]))
            continue;
        const QTextLine line = m_layout.lineAt(index);
        // The selection is clipped to this line; `from` is not below `to` when it misses the line
        // or is empty. The rectangle is normalized afterwards because the cursor may run leftwards
        // in right-to-left text.
        const int from = std::max(std::min(m_anchor, m_cursor), line.textStart());
        const int to = std::min(std::max(m_anchor, m_cursor), line.textStart() + line.textLength());
        if (from < to) {
            const QRectF selected(QPointF(line.cursorToX(from), m_lines[index].top()),
                                  QPointF(line.cursorToX(to), m_lines[index].bottom()));
            painter.fillRect(selected.normalized().translated(topLeft), highlight.get());
        }
        line.draw(&painter, topLeft);
    }
    for (const InlineEmoji& each : m_emoji)
        if (isOnHost(each.area))
            paintEmoji(painter, each.area.translated(topLeft), *each.emoji, m_host, keyOf(each));
}

QString MessageText::keyOf(const InlineEmoji& each) const
{
    // The key joins this object's address with the emoji's position, so equal emoji in one
    // message, or in two, are told apart. paint and tap must use the same key for a tap to reach
    // the picture that is drawn.
    return QString("%1_emoji_%2").arg(quintptr(this)).arg(each.position);
}

void MessageText::tap(QPoint place) const
{
    for (const InlineEmoji& each : m_emoji)
        if (each.area.contains(place))
            playEmoji(m_host, *each.emoji, keyOf(each));
}

int MessageText::positionAt(QPoint place) const
{
    // Finds the first line whose bottom lies below the place. A place under the last line gives
    // the end of the text, and one above the first line gives 0, so a drag beyond the text selects
    // up to its edge.
    const auto line = std::ranges::upper_bound(m_lines, double(place.y()), {}, &QRectF::bottom);
    if (line == m_lines.end())
        return int(m_layout.text().size());
    return place.y() < 0 ? 0 : m_layout.lineAt(int(line - m_lines.begin())).xToCursor(place.x());
}

void MessageText::startSelection(QPoint place, bool wholeWord)
{
    m_anchor = m_cursor = positionAt(place);
    m_holdsWord = wholeWord;
    if (!wholeWord)
        return;
    // Goes forward to the end of the word first and then back from there to its start. In "hello
    // world" a click at position 2 gives cursor 5 and anchor 0. At the very end there is no next
    // boundary and the finder returns -1, so the maximum keeps the cursor at 11 and the step back
    // gives 6.
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, m_layout.text());
    words.setPosition(m_cursor);
    m_cursor = std::max(m_cursor, int(words.toNextBoundary()));
    words.setPosition(m_cursor);
    m_anchor = std::max(0, int(words.toPreviousBoundary()));
}

bool MessageText::extendSelection(QPoint place)
{
    const int position = positionAt(place);
    // A tremble after a double click must not shrink its word.
    m_holdsWord &= position >= m_anchor && position <= m_cursor;
    // While the pointer stays within the word, the cursor is not touched and nothing is reported.
    // Once it has left, the flag stays off for the rest of the drag and the cursor follows, with
    // the anchor still at the word's start.
    return !m_holdsWord && std::exchange(m_cursor, position) != position;
}

bool MessageText::clearSelection()
{
    return std::exchange(m_anchor, m_cursor) != m_cursor;
}

void MessageText::selectAll()
{
    m_anchor = 0;
    m_cursor = int(m_layout.text().size());
}

QString MessageText::selectedText() const
{
    const auto [from, to] = std::minmax(m_anchor, m_cursor);
    QString text = m_layout.text().sliced(from, to - from).replace(QChar::LineSeparator, u'\n');
    // Runs from the last emoji to the first: a token may be longer than the one character it
    // replaces, which would shift the positions of the emoji after it but not of those before.
    for (auto each = m_emoji.crbegin(); each != m_emoji.crend(); ++each)
        if (each->position >= from && each->position < to)
            text.replace(each->position - from, 1, each->token);
    return text;
}

} // namespace ondrel
