/*
 * Paints one tappable row by hand: a picture, a label, an optional badge and a chevron. The area
 * methods work out the geometry from the current widget size, and both painting and `paintedParts`
 * use them, so the reported parts match what is drawn. The badge text decides whether a badge is
 * there and how much width the label gets.
 */
#include "features/contacts/entry_row.h"

#include "shared/kit/paint.h"

namespace ondrel {

namespace {

constexpr int padding = 16;
constexpr int pictureSize = 36;
constexpr int gap = 14;
constexpr int chevronSize = 18;
constexpr TextStyle labelStyle{15, colors::text, QFont::Medium};
constexpr double badgeTextSize = 11;

} // namespace

EntryRow::EntryRow(const QString& icon, const QString& label, Action onTap)
    : Pressable(label, std::move(onTap), 0), m_icon("assets/images/contacts/" + icon + ".png"), m_label(label)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void EntryRow::setCount(int count)
{
    // Zero and negative counts both clear the text, which the other methods read as no badge.
    m_badge = count > 0 ? badgeText(count) : QString();
    update();
}

QSize EntryRow::sizeHint() const
{
    return {240, pictureSize + 14};
}

QRect EntryRow::iconArea() const
{
    return {padding, (height() - pictureSize) / 2, pictureSize, pictureSize};
}

QRectF EntryRow::badgeArea() const
{
    if (m_badge.isEmpty())
        return {};
    const QSizeF size = badgeSize(m_badge, badgeTextSize);
    const double right = width() - padding - chevronSize - 6;
    return {QPointF(right - size.width(), (height() - size.height()) / 2), size};
}

QRect EntryRow::labelArea() const
{
    // `QRect::right()` is the last pixel inside, hence the + 1: the label starts at 16 + 36 + 14 =
    // 66. In a row 240 wide without a badge it ends at 206, which leaves 140.
    const int left = iconArea().right() + 1 + gap;
    const int end = m_badge.isEmpty() ? width() - padding - chevronSize : qFloor(badgeArea().left()) - 8;
    return {left, 0, std::max(0, end - left), height()};
}

void EntryRow::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    paintShade(painter, rect());
    paintAsset(painter, iconArea(), m_icon);
    paintText(painter, labelArea(), m_label, labelStyle);
    if (!m_badge.isEmpty())
        paintBadge(painter, badgeArea().topRight(), m_badge, badgeTextSize);
    paintIcon(painter, QRect(width() - padding - chevronSize, 0, chevronSize, height()), "chevron_right", colors::hint);
}

QList<PaintedPart> EntryRow::paintedParts() const
{
    QList<PaintedPart> parts{{m_label, labelArea()}};
    if (!m_badge.isEmpty())
        parts.append({m_badge, badgeArea().toAlignedRect()});
    return parts;
}

} // namespace ondrel
