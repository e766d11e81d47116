/*
 * Draws a contact as one row of a painted list: the background, the avatar with its presence dot,
 * the name, then a line of dot, status, bar and number. `Places` works out the rectangles from the
 * row's area, and both `paint` and `parts` go through it, so the text reported for a place matches
 * what is drawn there. Nothing is kept between paints.
 */
#include "shared/widgets/contact_tile.h"

#include "shared/kit/paint.h"
#include "shared/theme/palette.h"
#include "shared/widgets/avatar_painter.h"
#include "shared/widgets/name_layout.h"

namespace ondrel {

namespace {

constexpr int padding = 16;
constexpr int avatarSize = 40;
constexpr int gap = 6;
constexpr int dotSize = 8;
constexpr TextStyle nameStyle{15, colors::text, QFont::DemiBold};
constexpr TextStyle statusStyle{11, colors::secondaryText};
using palette::contactTile::busyColor;
using palette::contactTile::onlineColor;
constexpr ThemeColor selectedFill = colors::selectedRow;

struct Places {
    explicit Places(const QRect& area)
        : avatar(area.left() + padding, area.top() + (area.height() - avatarSize) / 2, avatarSize, avatarSize)
    {
        // In a row 300 wide that starts at 0, the text begins at 16 + 40 + 14 = 70 and the name is
        // 300 - 16 - 70 = 214 wide.
        const int left = avatar.left() + avatarSize + 14;
        const int top = area.top() + (area.height() - lineHeight(nameStyle) - lineHeight(statusStyle) - 1) / 2;
        name = {left, top, area.right() + 1 - padding - left, lineHeight(nameStyle)};
        // `bottom()` is the last pixel row inside the name, so + 2 leaves one free row between the
        // lines, the 1 subtracted for `top`.
        status = {left, name.bottom() + 2, name.width(), lineHeight(statusStyle)};
    }

    QRect avatar;
    QRect name;
    QRect status;
};

void paintStatusLine(QPainter& painter, QRect line, const ContactTile& tile)
{
    const ThemeColor presence = tile.isBusy ? busyColor : tile.isOnline ? onlineColor : statusStyle.color;
    // Blacklisted and offline contacts get the hint colour for the dot; otherwise it matches the
    // status text.
    const ThemeColor dot = tile.isBlacklisted || presence == statusStyle.color ? colors::hint : presence;
    fillRounded(painter, QRectF(line.left(), line.top() + (line.height() - dotSize + 1) / 2.0, dotSize, dotSize),
                dotSize, dot.get());
    line.setLeft(line.left() + dotSize + gap);
    // Each text starts where the last one ended, plus the gap. `line` is a copy, so the caller's
    // rectangle stays as it was.
    const auto write = [&](const QString& text, const TextStyle& style) {
        paintText(painter, line, text, style);
        line.setLeft(line.left() + textWidth(text, style) + gap);
    };
    write(tile.statusText(),
          {statusStyle.size, presence, tile.isBusy || tile.isOnline ? QFont::Medium : QFont::Normal});
    write("|", statusStyle.in(colors::outline));
    write(tile.beautifulMark, statusStyle);
}

} // namespace

int ContactTile::height()
{
    // The taller of avatar and text decides: with lines of 20 and 15 the avatar's 40 wins, and the
    // row is 60 high.
    return std::max(avatarSize, lineHeight(nameStyle) + lineHeight(statusStyle)) + 20;
}

QString ContactTile::statusText() const
{
    // The flags can be set together, so the order ranks them: blacklisted hides busy, and busy
    // hides online.
    return isBlacklisted ? "已拉黑" : isBusy ? "忙碌" : isOnline ? "在线" : "离线";
}

void ContactTile::paint(QPainter& painter, const RowState& row, QWidget* host) const
{
    const Places places(row.area);
    paintContactRowBackground(painter, row, isSelected);
    paintOndrelAvatar(painter, places.avatar, {avatar, accessory, name, false, 12}, host);
    paintOnlineStatus(painter, places.avatar, {isOnline, isBusy});
    NameLayout({name, vipLevel, isLiang, isOfficial}, nameStyle).paint(painter, places.name, host);
    paintStatusLine(painter, places.status, *this);
}

QList<PaintedPart> ContactTile::parts(const QRect& area) const
{
    const Places places(area);
    return {{name, places.name}, {statusText(), places.status}, {beautifulMark, places.status}};
}

void paintContactRowBackground(QPainter& painter, const RowState& row, bool selected)
{
    if (!selected) {
        paintRowBackground(painter, row);
        return;
    }
    painter.fillRect(row.area, selectedFill.get());
    // Drawn after the tint, which would otherwise cover it.
    painter.fillRect(QRect(row.area.topLeft(), QSize(3, row.area.height())), colors::primary.get());
}

} // namespace ondrel
