/*
 * Lays out, paints and takes input for whole sections of number tiles inside one widget, with no
 * child widget per tile. No geometry is stored: the area functions work it out from the sections
 * and the width at each call, and painting, hit testing and `paintedParts` all use them, so the
 * three agree on where a tile is. Mouse and keyboard both end in `open`, which waits for the
 * pushed page. Hover, press and focus are kept as indexes into the sections and must be reset
 * whenever the sections change. The free functions before the grid supply its gold gradient, the
 * banner, the reading of an answer's page and the empty state.
 */
#include "features/mall/widgets/number_grid.h"

#include "core/common/lifetime.h"
#include "features/mall/widgets/mall_prices.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainterPath>

namespace ondrel {

using PremiumNumberApiService::NumberTile;
namespace gold = palette::numberGrid;

namespace {

constexpr int columns = 3;
constexpr int gap = 10;
constexpr double tileRatio = 1.25;
constexpr int headerHeight = 44;
constexpr int cardPadding = 12;
constexpr int cardRadius = 16;
constexpr int tileRadius = 12;
constexpr int sectionGap = 16;
constexpr TextStyle priceStyle{11, gold::price, QFont::Bold};

} // namespace

// The gradient lies in the coordinates of `area`, not of the shape filled with it. A smaller shape
// shows just its own stretch: the header's narrow bar, filled with the gradient of the whole
// header, stays near the light end.
QLinearGradient plazaGold(const QRectF& area)
{
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, gold::light);
    gradient.setColorAt(0.5, gold::deep);
    gradient.setColorAt(1, gold::pale);
    return gradient;
}

void paintNumberBanner(QPainter& painter, const QRectF& area, double radius)
{
    QLinearGradient brown(area.topLeft(), area.bottomRight());
    brown.setColorAt(0, gold::bannerFrom);
    brown.setColorAt(1, gold::bannerTo);
    // The brown goes down first, so the banner still has a ground when the picture cannot be
    // drawn.
    fillRounded(painter, area, radius, QBrush(brown));
    // Expanding by its aspect ratio, the picture can reach past `area`, so it is clipped to the
    // rounded shape. The saver keeps that clip from outlasting this function.
    const PainterSaver saver(painter);
    QPainterPath rounded;
    rounded.addRoundedRect(area, radius, radius);
    painter.setClipPath(rounded, Qt::IntersectClip);
    paintAsset(painter, area, "assets/images/me/shangcheng/bg_iamge.png", Qt::KeepAspectRatioByExpanding);
}

NumberSection sectionOfPage(const Json& page)
{
    if (!page.isPresent())
        return {};
    const auto tiles = PremiumNumberApiService::tilesOfPage(page);
    if (!tiles)
        throw Error("records is no list");
    return {.tiles = *tiles, .headed = false};
}

namespace {

/// The picture of nothing found, or an icon in its place when the picture cannot be drawn.
class EmptyPicture : public QWidget {
public:
    EmptyPicture(QString path, QString fallbackIcon) : m_path(std::move(path)), m_fallbackIcon(std::move(fallbackIcon))
    {
        setFixedSize(120, 120);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        // `paintAsset` tells whether it drew. The icon takes the middle 60 by 60 of the 120
        // square; an empty icon name leaves the square blank.
        if (!paintAsset(painter, rect(), m_path) && !m_fallbackIcon.isEmpty())
            paintIcon(painter, QRectF(rect()).adjusted(30, 30, -30, -30), m_fallbackIcon, colors::secondaryText);
    }

private:
    QString m_path;
    QString m_fallbackIcon;
};

} // namespace

QWidget* numberEmptyState(const QString& text, TextStyle style, QString fallbackIcon)
{
    return Column{Padding{0, 32}, Spacing{12},
                  Centered{new EmptyPicture("assets/images/default/data_empity.png", std::move(fallbackIcon))},
                  new Text(text, style, centered)}
        .toWidget();
}

NumberGrid::NumberGrid(NumberGridColors colors) : m_colors(colors)
{
    setAccessibleName("靓号列表");
    // Without tracking, Qt sends moves only while a button is held, and hovering would not show.
    setMouseTracking(true);
    // Focus comes by Tab and not by a click, so a mouse user does not get the focus ring.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Replaces all content. The old spots could point past the end of the new lists, so they are
// dropped before the next paint or key press, and the layout is told that the height may have
// changed.
void NumberGrid::setSections(QList<NumberSection> sections, int fallbackBeType)
{
    m_sections = std::move(sections);
    m_fallbackBeType = fallbackBeType;
    m_hovered = m_pressed = {};
    m_focused = 0;
    updateGeometry();
    update();
}

// True as well when there are no sections at all.
bool NumberGrid::hasNoTiles() const
{
    return std::ranges::all_of(m_sections, [](const NumberSection& section) { return section.tiles.isEmpty(); });
}

// The size of every tile at a given grid width, rounded down so that three tiles and two gaps fit.
// Bare at width 343: (343 - 20) / 3 gives 107, and 107 / 1.25 rounds to 86. On a card 24 goes to
// the padding first: (319 - 20) / 3 gives 99, and the height is 79. A width too small for the gaps
// gives 0 rather than a negative size.
QSize NumberGrid::tileSize(int width) const
{
    const int inner = width - (m_colors.card == colors::none ? 0 : 2 * cardPadding);
    const int tileWidth = std::max(0, (inner - (columns - 1) * gap) / columns);
    return {tileWidth, qRound(tileWidth / tileRatio)};
}

int NumberGrid::sectionHeight(const NumberSection& section, int width) const
{
    // Rounds up, so 7 tiles make (7 + 2) / 3 = 3 rows. With tiles 86 high that is 3 * 86 + 2 * 10
    // = 278. No rows must be a case of its own, or the gap term would give -10. On a card, even a
    // section without tiles keeps its 24 of padding.
    const int rows = int((section.tiles.size() + columns - 1) / columns);
    const int grid = rows == 0 ? 0 : rows * tileSize(width).height() + (rows - 1) * gap;
    return (section.headed ? headerHeight : 0) + (m_colors.card == colors::none ? grid : grid + 2 * cardPadding);
}

// Sums the sections before `section`, each with the gap after it. `section` may equal the number
// of sections, which `heightForWidth` uses to get the total.
int NumberGrid::sectionTop(int section, int width) const
{
    int top = 0;
    for (int index = 0; index < section; ++index)
        top += sectionHeight(m_sections[index], width) + sectionGap;
    return top;
}

int NumberGrid::heightForWidth(int width) const
{
    // The sum ends with one gap too many, which is taken off. With no sections that would leave
    // -16, hence the separate case.
    return m_sections.isEmpty() ? 0 : sectionTop(int(m_sections.size()), width) - sectionGap;
}

QSize NumberGrid::sizeHint() const
{
    // Narrower widths count as 320, so that the hint is not worked out from squeezed tiles.
    const int width = std::max(this->width(), 320);
    return {width, heightForWidth(width)};
}

QRect NumberGrid::headerArea(int section) const
{
    // An empty rectangle contains no point and intersects nothing, so callers need not ask whether
    // the section is headed.
    if (!m_sections[section].headed)
        return {};
    return {0, sectionTop(section, width()), width(), headerHeight};
}

// What the section has left below its header. It is the full tile area even when no card colour is
// set.
QRect NumberGrid::cardArea(int section) const
{
    const int top = sectionTop(section, width()) + (m_sections[section].headed ? headerHeight : 0);
    const int height = sectionHeight(m_sections[section], width()) - (top - sectionTop(section, width()));
    return {0, top, width(), height};
}

QRect NumberGrid::tileArea(int section, int tile) const
{
    const QSize size = tileSize(width());
    const int inset = m_colors.card == colors::none ? 0 : cardPadding;
    const QRect card = cardArea(section);
    // Tiles fill row by row: tile 4 is in column 4 % 3 = 1 and row 4 / 3 = 1, both counted from 0.
    // Bare with tiles of 107 by 86, it starts 117 right of and 96 below the area's corner.
    return {card.left() + inset + (tile % columns) * (size.width() + gap),
            card.top() + inset + (tile / columns) * (size.height() + gap), size.width(), size.height()};
}

// The gaps between tiles, the card's padding and the space between sections belong to no spot and
// give the default one, with both indexes at -1.
NumberGrid::Spot NumberGrid::spotAt(QPoint place) const
{
    for (int section = 0; section < m_sections.size(); ++section) {
        if (headerArea(section).contains(place))
            return {section, -1};
        if (!cardArea(section).contains(place))
            continue;
        for (int tile = 0; tile < m_sections[section].tiles.size(); ++tile)
            if (tileArea(section, tile).contains(place))
                return {section, tile};
    }
    return {};
}

// Runs from top to bottom, each header right before its tiles and the tiles of a section without a
// break. `keyStep` counts on this when it jumps past the end of a section.
QList<NumberGrid::Spot> NumberGrid::focusOrder() const
{
    QList<Spot> order;
    for (int section = 0; section < m_sections.size(); ++section) {
        if (m_sections[section].headed)
            order.append({section, -1});
        for (int tile = 0; tile < m_sections[section].tiles.size(); ++tile)
            order.append({section, tile});
    }
    return order;
}

// `order` must not be empty and `from` must be a valid index into it. The result is itself an
// entry of `order`, which lets `keyPressEvent` look up its index.
NumberGrid::Spot NumberGrid::keyStep(const QList<Spot>& order, int from, int key) const
{
    const Spot at = order[from];
    // Clamped at both ends, so the focus stops there and does not wrap around.
    const auto step = [&](int by) { return order[std::clamp(from + by, 0, int(order.size()) - 1)]; };
    switch (key) {
    case Qt::Key_Left: return step(-1);
    case Qt::Key_Right: return step(1);
    case Qt::Key_Up:
        // A row up, or from the first row to its header.
        if (at.tile >= columns)
            return {at.section, at.tile - columns};
        // From a header, or from the first row of a section without one, this goes to the entry
        // before.
        return at.tile >= 0 && m_sections[at.section].headed ? Spot{at.section, -1} : step(-1);
    case Qt::Key_Down: {
        const int count = int(m_sections[at.section].tiles.size());
        if (at.tile < 0)
            return step(1);
        // In a section of 5, tile 1 goes to tile 4. Tile 2 has nothing below it, as 2 + 3 is not
        // below 5, so it steps on by 5 - 2 = 3 to the first entry after the section. In the last
        // section the clamp makes that the last tile.
        if (at.tile + columns < count)
            return {at.section, at.tile + columns};
        // From the last row on to what follows the section.
        return step(count - at.tile);
    }
    default: return at;
    }
}

// Reports the painted texts with their places, since no child widgets carry them. A tile gives two
// parts, the number over its upper half and the price over its lower half; the price is formatted
// as in `paintTile`.
QList<PaintedPart> NumberGrid::paintedParts() const
{
    QList<PaintedPart> parts;
    for (int section = 0; section < m_sections.size(); ++section) {
        if (const QRect header = headerArea(section); !header.isEmpty())
            parts.append({m_sections[section].title, header});
        for (int index = 0; index < m_sections[section].tiles.size(); ++index) {
            const NumberTile& tile = m_sections[section].tiles[index];
            const QRect area = tileArea(section, index);
            parts.append({tile.number, area.adjusted(0, 0, 0, -area.height() / 2)});
            parts.append({mallPrices::whole(tile.price), area.adjusted(0, area.height() / 2, 0, 0)});
        }
    }
    return parts;
}

void NumberGrid::paintTile(QPainter& painter, const NumberTile& tile, const QRect& area, Spot spot, bool focused)
{
    fillRounded(painter, area, tileRadius, gold::tile);
    // The shade lies over the fill but under the rim and the text. A spot both pressed and hovered
    // shows the pressed shade.
    if (spot == m_pressed || spot == m_hovered)
        fillRounded(painter, area, tileRadius, spot == m_pressed ? colors::pressed : colors::hover);
    strokeRounded(painter, area, tileRadius, spot == m_hovered ? gold::deep.get() : gold::rim.get());
    if (focused)
        strokeRounded(painter, area, tileRadius, colors::primary, 2);
    const TextStyle numberStyle{16, m_colors.title, QFont::Bold, 0.5};
    const int numberHeight = lineHeight(numberStyle), priceHeight = lineHeight(priceStyle);
    // Centers the number, a gap of 4 and the price as one block.
    const int top = area.top() + (area.height() - numberHeight - 4 - priceHeight) / 2;
    const QRect inner = area.adjusted(6, 0, -6, 0);
    paintText(painter, QRect(inner.left(), top, inner.width(), numberHeight), tile.number, numberStyle,
              Qt::AlignHCenter);
    paintText(painter, QRect(inner.left(), top + numberHeight + 4, inner.width(), priceHeight),
              mallPrices::whole(tile.price), priceStyle, Qt::AlignHCenter);
}

void NumberGrid::paintEvent(QPaintEvent* event)
{
    SmoothPainter painter(this);
    // `value` gives a default spot for an index out of range, and that equals no painted spot, so
    // no ring is drawn.
    const Spot focused = hasFocus() ? focusOrder().value(m_focused) : Spot{};
    // Each exposed part is painted on its own, skipping headers, cards and tiles that do not touch
    // it. A card must come before its tiles, or it would cover them.
    paintEachPart(painter, event->region(), [&](const QRegion& part) {
        const QRect exposed = part.boundingRect();
        for (int section = 0; section < m_sections.size(); ++section) {
            const QRect card = cardArea(section);
            if (const QRect header = headerArea(section); header.intersects(exposed)) {
                fillRounded(painter, QRectF(header.left() + 2, header.center().y() - 7, 4, 14), 2,
                            QBrush(plazaGold(header)));
                const bool hovered = m_hovered == Spot{section, -1};
                // The title starts right of the gold bar and ends 32 before the edge, clear of the
                // arrow.
                paintText(painter, header.adjusted(14, 0, -32, 0), m_sections[section].title,
                          {16, hovered ? gold::deep : m_colors.title, QFont::Bold});
                paintIcon(painter, QRect(header.right() - 22, header.center().y() - 10, 20, 20), "chevron_right",
                          m_colors.subtitle);
                if (focused == Spot{section, -1})
                    strokeRounded(painter, header.adjusted(1, 1, -1, -1), tileRadius, colors::primary, 2);
            }
            // Tested only after the header, which lies outside the card's area and may be exposed
            // alone.
            if (!card.intersects(exposed))
                continue;
            if (m_colors.card != colors::none)
                fillRounded(painter, card, cardRadius, m_colors.card);
            for (int index = 0; index < m_sections[section].tiles.size(); ++index)
                if (const QRect area = tileArea(section, index); area.intersects(exposed))
                    paintTile(painter, m_sections[section].tiles[index], area, {section, index},
                              focused == Spot{section, index});
        }
    });
}

// Shared by hover and press: `marked` is the member to change. Moves within the same spot return
// early, so they cause no repaint.
void NumberGrid::mark(Spot& marked, Spot spot)
{
    if (marked == spot)
        return;
    marked = spot;
    setCursor(spot.section < 0 ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

void NumberGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        mark(m_pressed, spotAt(event->position().toPoint()));
}

void NumberGrid::mouseMoveEvent(QMouseEvent* event)
{
    mark(m_hovered, spotAt(event->position().toPoint()));
}

void NumberGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // Any button's release ends the press, but only a left one over the pressed spot opens it;
    // dragging off cancels the tap. The section test matters because a press and a release on
    // empty space also compare equal, with section -1.
    const Spot pressed = std::exchange(m_pressed, {});
    update();
    if (event->button() == Qt::LeftButton && pressed.section >= 0 && spotAt(event->position().toPoint()) == pressed)
        open(pressed);
}

void NumberGrid::leaveEvent(QEvent*)
{
    mark(m_hovered, {});
}

void NumberGrid::keyPressEvent(QKeyEvent* event)
{
    const QList<Spot> order = focusOrder();
    if (order.isEmpty())
        return QWidget::keyPressEvent(event);
    // The index has to be valid before both `keyStep` and `open` read `order` with it.
    m_focused = std::clamp(m_focused, 0, int(order.size()) - 1);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        m_focused = int(order.indexOf(keyStep(order, m_focused, event->key())));
        update();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: open(order[m_focused]); break;
    default: QWidget::keyPressEvent(event);
    }
}

Task<> NumberGrid::open(Spot spot)
{
    // A double click is two taps; one page is enough.
    if (m_opening)
        co_return;
    m_opening = true;
    // Runs however the coroutine ends, also when the push throws. Otherwise the grid would ignore
    // every later tap.
    const Finally done(this, [this] { m_opening = false; });
    // Must not be used after a `co_await` below: `setSections` may replace the list while the page
    // is open.
    const NumberSection& section = m_sections[spot.section];
    if (spot.tile >= 0)
        co_await ResponsiveUtil::push(this, section.tiles[spot.tile].detailRoute(m_fallbackBeType));
    else if (m_headerRoute)
        co_await ResponsiveUtil::push(this, m_headerRoute(section.title));
}

} // namespace ondrel
