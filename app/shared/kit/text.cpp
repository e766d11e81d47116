/*
 * Measures and paints plain text in two ways. A text of one line goes through the shared line
 * helpers, while other texts are broken into a `TextBlock` that is kept for one width and one
 * revision of the theme. Each change that affects the size passes through `invalidate`, which
 * drops both the kept block and the kept hint.
 */
#include "shared/kit/text.h"

#include "shared/kit/paint.h"

#include <QTextLayout>

namespace ondrel {

namespace {

/// Breaks the text into at most `maxLines` lines and gives their size.
QSizeF breakLines(QTextLayout& layout, int width, const TextOptions& options)
{
    // A fixed line height keeps an emoji or a fallback font from spreading its line.
    const QFontMetrics metrics(layout.font());
    const int height =
        options.lineHeight > 0 ? qRound(layout.font().pixelSize() * options.lineHeight) : metrics.height();
    // Centres the font's own height within the line: with an ascent of 12, a height of 16 and
    // lines of 20, the baseline lies at 14.
    const int baseline = metrics.ascent() + (height - metrics.height()) / 2;
    QSizeF size(0, 0);
    layout.beginLayout();
    while (options.maxLines == 0 || layout.lineCount() < options.maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // Subtracting the line's own ascent puts a line with a taller fallback font on the same
        // baseline as the others.
        line.setPosition({0, size.height() + baseline - std::round(line.ascent())});
        size = {std::max(size.width(), line.naturalTextWidth()), size.height() + height};
    }
    layout.endLayout();
    return size;
}

QList<QTextLayout::FormatRange> boldFormats(const QList<TextRange>& ranges)
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    QList<QTextLayout::FormatRange> formats;
    for (const TextRange& range : ranges)
        formats.append({range.start, range.length, format});
    return formats;
}

} // namespace

TextBlock::TextBlock(const QString& text, const TextStyle& style, int width, TextOptions options,
                     const QList<TextRange>& bold)
    : m_color(style.color)
{
    constexpr qsizetype longestLine = 400;
    // Limits what has to be laid out: at two lines, no more than 800 characters go in, however
    // long the text is.
    QString shown = options.maxLines > 0 ? text.left(options.maxLines * longestLine) : text;
    shown.replace('\n', QChar::LineSeparator);

    QTextOption option(options.align & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout = std::make_shared<QTextLayout>(shown, style.font());
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    if (!bold.isEmpty())
        m_layout->setFormats(boldFormats(bold));
    QSizeF size = breakLines(*m_layout, width, options);

    const QTextLine last = m_layout->lineAt(m_layout->lineCount() - 1);
    // True only when `maxLines` cut the text short. Everything from the start of the last line is
    // then elided to the width as one piece, its line breaks turned to spaces, and the lines are
    // broken again with the earlier text unchanged.
    if (last.textStart() + last.textLength() < shown.size()) {
        const QString rest = shown.sliced(last.textStart()).replace(QChar::LineSeparator, ' ');
        m_layout->setText(shown.left(last.textStart()) +
                          QFontMetricsF(style.font()).elidedText(rest, Qt::ElideRight, width));
        size = breakLines(*m_layout, width, options);
    }
    // Rounded up, since a width cut by a fraction could make the same text wrap once more.
    m_size = {qCeil(size.width()), qCeil(size.height())};
}

void TextBlock::paint(QPainter& painter, const QPointF& topLeft) const
{
    if (!m_layout)
        return;
    painter.setPen(m_color);
    m_layout->draw(&painter, topLeft);
}

Text::Text(const QString& text, TextStyle style, TextOptions options) : m_style(style), m_options(options)
{
    // One line has a fixed height; wrapped text tells the layout that its height depends on the
    // width.
    QSizePolicy policy(QSizePolicy::Preferred, options.maxLines == 1 ? QSizePolicy::Fixed : QSizePolicy::Preferred);
    policy.setHeightForWidth(options.maxLines != 1);
    setSizePolicy(policy);
    setText(text);
}

void Text::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    invalidate();
}

void Text::setTextStyle(TextStyle style)
{
    // Stores the new style and compares the old one, so setting the same style again costs no
    // layout.
    if (std::exchange(m_style, style) != style)
        invalidate();
}

void Text::setBoldRanges(QList<TextRange> ranges)
{
    m_bold = std::move(ranges);
    invalidate();
}

void Text::invalidate()
{
    m_blockKey = {-1, -1};
    m_hintRevision = -1;
    updateGeometry();
    update();
}

// Holds a single block, so a call with another width replaces it and changes what an earlier
// reference shows.
const TextBlock& Text::block(int width) const
{
    const std::pair key(width, Theme::revision().get());
    if (std::exchange(m_blockKey, key) != key)
        m_block = TextBlock(m_text, m_style, width, m_options, m_bold);
    return m_block;
}

// For wrapped text the hint is its size when broken at 2000 pixels, so short paragraphs ask for
// their unwrapped width.
QSize Text::sizeHint() const
{
    constexpr int widest = 2000;
    if (m_options.maxLines == 1)
        return {textWidth(m_text.left(400), m_style), lineHeight(m_style)};
    // Layouts ask again and again, and breaking the lines is what a text costs most.
    if (const int revision = Theme::revision().get(); std::exchange(m_hintRevision, revision) != revision)
        m_hint = TextBlock(m_text, m_style, widest, m_options, m_bold).size() + QSize(1, 0);
    return m_hint;
}

QSize Text::minimumSizeHint() const
{
    return {0, lineHeight(m_style)};
}

int Text::heightForWidth(int width) const
{
    // Qt reads -1 as a height that does not depend on the width.
    return m_options.maxLines == 1 ? -1 : block(width).size().height();
}

void Text::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_options.maxLines == 1)
        return paintText(painter, rect(), m_text, m_style, m_options.align);
    const TextBlock& lines = block(width());
    // Centred in a taller widget; text that is higher than the widget starts at the top and loses
    // its end.
    lines.paint(painter, QPoint(0, std::max(0, (height() - lines.size().height()) / 2)));
}

} // namespace ondrel
