/*
 * Measures a name with its badges once, then draws it into whatever width it gets. The constructor
 * splits the name at the search term, picks the badges and takes the font metrics; `sizeHint` and
 * `paint` work from those results. When room is short, `cutTo` shortens the name and the badges
 * keep their full width. The last cut is cached in mutable members, so even the const methods must
 * not run on two threads at once.
 */
#include "shared/widgets/people/name_layout.h"

#include "core/people/profile.h"
#include "shared/kit/paint.h"
#include "shared/theme/palette.h"
#include "shared/widgets/people/badge_painter.h"

#include <span>

namespace ondrel {

namespace {

constexpr int badgeGap = 6;
constexpr int inkedBadgeHeight = 24;
using palette::nameLayout::highlightColor;
using palette::nameLayout::liangColor;
using palette::nameLayout::vipColor;
constexpr QChar ellipsis(0x2026);

// Spreads the stops evenly from 0 to 1: three stops land at 0, 0.5 and 1. It needs at least two,
// since a single one would divide zero by zero.
QLinearGradient evenGradient(QPointF from, QPointF to, std::span<const QRgb> stops)
{
    QLinearGradient gradient(from, to);
    double index = 0;
    for (const QRgb stop : stops)
        gradient.setColorAt(index++ / double(stops.size() - 1), QColor(stop));
    return gradient;
}

QList<NameLayout::Span> splitAt(const QString& name, const QString& term)
{
    QList<NameLayout::Span> spans;
    qsizetype start = 0;
    // An empty term would match at the same place for ever, so it is ruled out before the search.
    // "Anna" with the term "n" gives "A", "n", "n", "a"; the empty piece between the two matches
    // is removed below.
    for (qsizetype match; !term.isEmpty() && (match = name.indexOf(term, start, Qt::CaseInsensitive)) >= 0;) {
        // The match is taken from the name and not from the term, so the name keeps its own upper
        // and lower case.
        spans.append({{name.mid(start, match - start)}, {name.mid(match, term.size()), true}});
        start = match + term.size();
    }
    spans.append({name.mid(start)});
    spans.removeIf([](const NameLayout::Span& span) { return span.text.isEmpty(); });
    return spans;
}

} // namespace

NameLayout::NameLayout(NameSpec spec, TextStyle style)
    : m_spec(std::move(spec)),
      m_style(style),
      m_whole{splitAt(QString(m_spec.name).replace('\n', ' '), m_spec.highlight)}
{
    // The order of these calls is the order in which the badges are drawn.
    const auto add = [this](bool earned, const QString& type, int size) {
        if (earned && m_spec.showBadges)
            m_badges.append({type, userBadgeSize(type, size)});
    };
    add(m_spec.isOfficial, "official", m_spec.badgeSize);
    add(m_spec.isLiang, "lianghao", m_spec.badgeSize + 2);
    add(m_spec.vipLevel > 0, vipBadgeOf(m_spec.vipLevel), m_spec.badgeSize);
    // `widthOf` needs `m_style`, and the spans must already be split, because emphasised ones are
    // measured in bold.
    m_whole.width = widthOf(m_whole.spans);
    const QFontMetrics metrics(m_style.font());
    m_lineHeight = metrics.height();
    m_ascent = metrics.ascent();
}

QSize NameLayout::sizeHint() const
{
    // A badge's box adds at most 24, or its nominal size plus 2 if that is more: a box of 30 at
    // size 14 counts as min(30, max(24, 16)) = 24.
    int height = m_lineHeight;
    for (const Badge& badge : m_badges)
        height = std::max(height, std::min(badge.size.height(), std::max(inkedBadgeHeight, m_spec.badgeSize + 2)));
    return {m_whole.width + badgesWidth(), height};
}

int NameLayout::badgesWidth() const
{
    // Each badge brings the gap before it, so badges 20 and 30 wide take 26 + 36 = 62, and no
    // badges take 0.
    int width = 0;
    for (const Badge& badge : m_badges)
        width += badgeGap + badge.size.width();
    return width;
}

QFont NameLayout::fontOf(const Span& span) const
{
    return (span.emphasised ? m_style.bold() : m_style).font();
}

int NameLayout::widthOf(const QList<Span>& spans) const
{
    double width = 0;
    for (const Span& span : spans)
        width += QFontMetricsF(fontOf(span)).horizontalAdvance(span.text);
    return qCeil(width);
}

const NameLayout::Cut& NameLayout::cutTo(int width) const
{
    // The result refers to a member, so it holds only until a call with another width rewrites
    // `m_cut`.
    if (m_whole.width <= width)
        return m_whole;
    if (width == m_cutFor)
        return m_cut;
    m_cutFor = width;
    m_cut.spans.clear();
    double room = width;
    for (const Span& span : m_whole.spans) {
        const QFontMetricsF metrics(fontOf(span));
        // The ellipsis is measured along with each span, so a span kept whole still leaves room
        // for it. With 95 to fill, an ellipsis of 10 and spans of 60 and 40, the first stays (70)
        // and the second is elided into the remaining 35.
        if (metrics.horizontalAdvance(span.text + ellipsis) > room) {
            m_cut.spans.append({metrics.elidedText(span.text + ellipsis, Qt::ElideRight, room), span.emphasised});
            break;
        }
        m_cut.spans.append(span);
        room -= metrics.horizontalAdvance(span.text);
    }
    m_cut.width = widthOf(m_cut.spans);
    return m_cut;
}

QBrush NameLayout::brushOf(const Span& span, const QRectF& text) const
{
    // `text` is the box of the whole drawn name, so a gradient runs on across the spans instead of
    // starting anew in each. The gradients of levels 3 and 2 come before the highlight colour,
    // which leaves a match there marked by its bold font alone.
    const double slant = text.width() / 20;
    if (m_spec.vipLevel == 3)
        return evenGradient({text.center().x() + slant, text.top()}, {text.center().x() - slant, text.bottom()},
                            palette::nameLayout::topVipStops);
    if (m_spec.vipLevel == 2)
        return evenGradient(text.topLeft(), text.topRight(), palette::nameLayout::svipStops);
    if (span.emphasised)
        return highlightColor.get();
    return (m_spec.vipLevel == 1 ? vipColor : m_spec.isLiang ? liangColor : m_style.color).get();
}

int NameLayout::paint(QPainter& painter, const QRect& rect, QWidget* host) const
{
    const PainterSaver saver(painter);
    // The badges take their share first; if they are wider than `rect`, the name gets 0 and not a
    // negative width.
    const auto& [spans, width] = cutTo(std::max(0, rect.width() - badgesWidth()));
    const auto centredTop = [&](int height) { return rect.top() + (rect.height() - height) / 2; };
    const QRect text(rect.left(), centredTop(m_lineHeight), width, m_lineHeight);

    QPointF pen(text.left(), text.top() + m_ascent);
    // When only a badge is being repainted the text is skipped. The badges are placed from the
    // measured width and not from the pen, so they don't move.
    for (const Span& span : isExposed(painter, text.adjusted(-2, 0, 2, 0)) ? spans : QList<Span>()) {
        painter.setFont(fontOf(span));
        painter.setPen(QPen(brushOf(span, text), 1));
        painter.drawText(pen, span.text);
        pen.rx() += QFontMetricsF(painter.font()).horizontalAdvance(span.text);
    }

    int right = text.left() + text.width();
    for (const Badge& badge : m_badges) {
        paintUserBadge(painter, {QPoint(right + badgeGap, centredTop(badge.size.height())), badge.size}, badge.type,
                       host, m_spec.badgeAnimate);
        right += badgeGap + badge.size.width();
    }
    return right - rect.left();
}

} // namespace ondrel
