/*
 * Measures, places and paints a contact row, and builds its data from a profile or a group. One
 * layout function computes the boxes, and both painting and the list of painted parts call it
 * afresh, so what is reported lies where it is drawn. Tags and text pieces are matched to their
 * boxes by index, which means that measuring and painting must walk the same lists in the same
 * order. Height and layout likewise share one sum of line heights.
 */
#include "shared/widgets/people/contact_tile.h"

#include "shared/kit/buttons.h"
#include "shared/kit/paint.h"
#include "shared/theme/palette.h"
#include "shared/widgets/people/avatar_painter.h"
#include "shared/widgets/people/name_layout.h"

namespace ondrel {

namespace {

constexpr int padding = 16;
constexpr int avatarSize = 40;
constexpr int avatarRadius = 12;
constexpr int avatarGap = 14;
constexpr int lineGap = 2;
constexpr int pieceGap = 6;
constexpr int dotSize = 8;
constexpr int tagGap = 4;
constexpr int tickSize = 20;
constexpr int tickInset = 20;
constexpr int trailingGap = 10;
constexpr TextStyle nameStyle{15, colors::text, QFont::Medium};
constexpr TextStyle tagStyle{10};
using palette::contactTile::busyColor;
using palette::contactTile::onlineColor;
constexpr ThemeColor selectedFill = colors::selectedRow;

struct Tag {
    QString text;
    ThemeColor color;
};

// The order here is the order on screen, and several tags can stand side by side. Layout, painting
// and parts each call this and rely on getting the same list.
QList<Tag> tagsOf(const ContactTile& tile)
{
    QList<Tag> tags;
    if (tile.isClosed)
        tags.append({"已注销", colors::danger});
    if (tile.isBanned)
        tags.append({"已封禁", colors::warning});
    if (!tile.tag.isEmpty())
        tags.append({tile.tag, colors::warning});
    return tags;
}

QSize tagSize(const Tag& tag)
{
    // Leaves 4 px beside the text on either side and 1 px above and below.
    return {textWidth(tag.text, tagStyle) + 8, lineHeight(tagStyle) + 2};
}

// Used for measuring as well as painting, so that the reserved width fits the name and badges
// actually drawn.
NameLayout nameLayoutOf(const ContactTile& tile)
{
    return {{.name = tile.name,
             .vipLevel = tile.vipLevel,
             .isLiang = tile.isLiang,
             .isOfficial = tile.isOfficial,
             .highlight = tile.highlight},
            nameStyle.in(tile.nameColor)};
}

int detailHeight(const QList<TileText>& detail)
{
    // The tallest piece sets the height of the line; a line without pieces has height 0.
    int height = 0;
    for (const TileText& piece : detail)
        height = std::max(height, lineHeight(piece.style));
    return height;
}

/// The name and the lines under it.
int linesHeight(const ContactTile& tile)
{
    // An empty detail costs no gap, but each further line adds one even when it is empty. The
    // layout moves down by the same rule, and the two must change together.
    int height = lineHeight(nameStyle) + (tile.detail.isEmpty() ? 0 : lineGap + detailHeight(tile.detail));
    for (const QList<TileText>& line : tile.moreDetail)
        height += lineGap + detailHeight(line);
    return height;
}

// Places pieces from left to right and gives one result for each, even if no room is left, so that
// indexes keep matching.
QList<ContactTile::Layout::Piece> layOutLine(const QList<TileText>& pieces, const QRect& line)
{
    QList<ContactTile::Layout::Piece> placed;
    int x = line.left();
    for (const TileText& piece : pieces) {
        ContactTile::Layout::Piece at;
        if (piece.dot) {
            // The extra 1 sets the dot half a pixel below the exact middle: in a 16 px line it
            // starts 4.5 px down.
            at.dot = QRectF(x, line.top() + (line.height() - dotSize + 1) / 2.0, dotSize, dotSize);
            x += dotSize + pieceGap;
        }
        // A piece gets at most what is left of the line. In 100 px, a first text of 70 leaves 24
        // after the gap, so a second of 40 is cut to 24 and a third gets 0.
        const int width = std::min(textWidth(piece.text, piece.style), std::max(0, line.right() + 1 - x));
        at.text = {x, line.top(), width, line.height()};
        x += width + pieceGap;
        placed.append(at);
    }
    return placed;
}

void paintLine(QPainter& painter, const QList<TileText>& pieces, const QList<ContactTile::Layout::Piece>& at)
{
    for (qsizetype index = 0; index < pieces.size(); ++index) {
        if (pieces[index].dot)
            fillRounded(painter, at[index].dot, dotSize, pieces[index].dot->get());
        paintText(painter, at[index].text, pieces[index].text, pieces[index].style);
    }
}

void appendLineParts(QList<PaintedPart>& parts, const QList<TileText>& pieces,
                     const QList<ContactTile::Layout::Piece>& at)
{
    // Pieces without text are left out; a dot is joined to the box of its text instead of becoming
    // a part of its own.
    for (qsizetype index = 0; index < pieces.size(); ++index)
        if (!pieces[index].text.isEmpty())
            parts.append({pieces[index].text,
                          at[index].dot.isEmpty() ? at[index].text : at[index].text | at[index].dot.toAlignedRect()});
}

void paintTag(QPainter& painter, const QRect& area, const Tag& tag)
{
    fillRounded(painter, area, 4, tag.color.faded(0.12).get());
    // A thinner line would bleed beyond the box at a pixel ratio of 1.
    strokeRounded(painter, area, 4, tag.color.faded(0.3).get(), 1);
    paintText(painter, area, tag.text, tagStyle.in(tag.color), Qt::AlignHCenter);
}

void paintAvatarOf(QPainter& painter, const ContactTile& tile, const QRect& avatar, QWidget* host)
{
    // The test uses the frame's box, 4.8 px beyond a 40 px avatar, which also contains the
    // presence dot's glow. Testing the avatar alone would skip a frame of which just the edge
    // needs repainting.
    if (!isExposed(painter, avatarFrameRect(avatar)))
        return;
    // A symbol replaces the picture and its frame, but the presence dot is still drawn over it.
    if (tile.symbol.isEmpty()) {
        paintOndrelAvatar(painter, avatar, {tile.avatar, tile.frame, tile.name, tile.isGroup, avatarRadius}, host);
    } else {
        fillRounded(painter, avatar, avatarRadius, tile.symbolFill);
        paintIcon(painter, centeredIn(avatar, {22, 22}), tile.symbol, colors::white);
    }
    if (tile.presence)
        paintOnlineStatus(painter, avatar, *tile.presence);
}

} // namespace

int ContactTile::height() const
{
    // The avatar sets the minimum, so a tile whose lines need 40 px or less is 58 high, with 9 px
    // above and below.
    return std::max(avatarSize, linesHeight(*this)) + 18;
}

// Works inwards from the right edge, tick first and then badge, and gives the lines what remains.
// In a row 300 px wide from 0, the end starts at 284; a tick at 260 moves it to 250, and an 18 px
// badge then moves it to 222. The lines start at 70.
ContactTile::Layout ContactTile::layOut(const QRect& area) const
{
    Layout at;
    const int middle = area.top() + area.height() / 2;
    at.avatar = {area.left() + padding, middle - avatarSize / 2, avatarSize, avatarSize};

    // The end is exclusive, hence the 1 added to QRect::right(), which is the last pixel inside.
    int end = area.right() + 1 - padding;
    if (selectable) {
        at.tick = QRectF(area.right() + 1 - tickInset - tickSize, middle - tickSize / 2.0, tickSize, tickSize);
        end = qFloor(at.tick.left()) - trailingGap;
    }
    if (!badge.isEmpty()) {
        const QSizeF size = badgeSize(badge);
        at.badge = QRectF(QPointF(end - size.width(), middle - size.height() / 2), size);
        end = qFloor(at.badge.left()) - trailingGap;
    }

    const int left = at.avatar.right() + 1 + avatarGap;
    const int nameHeight = lineHeight(nameStyle);
    // The name and its lines are centred as one block, so a name alone sits in the middle of the
    // row.
    const int top = middle - linesHeight(*this) / 2;

    // The name gives way to its tags, as it gives way to its badges.
    const QList<Tag> tags = tagsOf(*this);
    int tagsWidth = 0;
    for (const Tag& tag : tags)
        tagsWidth += tagGap + tagSize(tag).width();
    // With 214 px between left and end and two tags of 40, the tags take 88 with their gaps and
    // the name at most 126. The inner maximum keeps the upper bound from falling below 0, which
    // std::clamp does not allow.
    const int nameWidth = std::clamp(nameLayoutOf(*this).sizeHint().width(), 0, std::max(0, end - left - tagsWidth));
    at.name = {left, top, nameWidth, nameHeight};
    // Tags follow the name directly rather than the right edge, so a short name keeps them close.
    int x = at.name.right() + 1;
    for (const Tag& tag : tags) {
        const QSize size = tagSize(tag);
        at.tags.append({QPoint(x + tagGap, top + (nameHeight - size.height()) / 2), size});
        x += tagGap + size.width();
    }

    QRect line(left, top + nameHeight + lineGap, std::max(0, end - left), detailHeight(detail));
    at.detail = layOutLine(detail, line);
    // Without a detail the line stays put, and the first further line takes its place.
    if (!detail.isEmpty())
        line.moveTop(line.bottom() + 1 + lineGap);
    for (const QList<TileText>& more : moreDetail) {
        line.setHeight(detailHeight(more));
        at.moreDetail.append(layOutLine(more, line));
        line.moveTop(line.bottom() + 1 + lineGap);
    }
    return at;
}

void ContactTile::paint(QPainter& painter, const RowState& row, QWidget* host) const
{
    const Layout at = layOut(row.area);
    // The background fills the row, so it must come before everything else; the divider then
    // covers its last pixel row.
    paintContactRowBackground(painter, row, isSelected);
    if (divider)
        painter.fillRect(QRect(row.area.left() + padding, row.area.bottom(), row.area.width() - 2 * padding, 1),
                         colors::divider.get());
    paintAvatarOf(painter, *this, at.avatar, host);
    nameLayoutOf(*this).paint(painter, at.name, host);

    const QList<Tag> tags = tagsOf(*this);
    for (qsizetype index = 0; index < tags.size(); ++index)
        paintTag(painter, at.tags[index], tags[index]);
    paintLine(painter, detail, at.detail);
    for (qsizetype index = 0; index < moreDetail.size(); ++index)
        paintLine(painter, moreDetail[index], at.moreDetail[index]);
    // The badge is anchored by its top right corner, the side from which the layout measured it.
    if (!badge.isEmpty())
        paintBadge(painter, at.badge.topRight(), badge);
    if (selectable)
        paintCheckMark(painter, at.tick, ticked ? 1 : 0);
}

QList<PaintedPart> ContactTile::parts(const QRect& area) const
{
    const Layout at = layOut(area);
    QList<PaintedPart> parts{{name, at.name}};
    const QList<Tag> tags = tagsOf(*this);
    for (qsizetype index = 0; index < tags.size(); ++index)
        parts.append({tags[index].text, at.tags[index]});
    appendLineParts(parts, detail, at.detail);
    for (qsizetype index = 0; index < moreDetail.size(); ++index)
        appendLineParts(parts, moreDetail[index], at.moreDetail[index]);
    if (!badge.isEmpty())
        parts.append({badge, at.badge.toAlignedRect()});
    // The tick has no text of its own, so its state is given in words.
    if (selectable)
        parts.append({ticked ? "已选择" : "未选择", at.tick.toAlignedRect()});
    return parts;
}

// Busy goes before online. A block changes the word and the dot but not the word's colour or
// weight: a blocked person who is online has a faint dot beside a word in the online colour.
QList<TileText> presenceLine(bool isOnline, bool isBusy, bool isBlacklisted, const QString& idText)
{
    constexpr double size = 11;
    const ThemeColor presence = isBusy ? busyColor : isOnline ? onlineColor : colors::secondaryText;
    const QString word = isBlacklisted ? "已拉黑" : isBusy ? "忙碌" : isOnline ? "在线" : "离线";
    const ThemeColor dot = isBlacklisted || !(isBusy || isOnline) ? colors::hint : presence;
    return {{word, {size, presence, isBusy || isOnline ? QFont::Medium : QFont::Normal}, dot},
            {"|", {size, colors::outline}},
            {idText, {size, colors::secondaryText}}};
}

void paintContactRowBackground(QPainter& painter, const RowState& row, bool selected)
{
    // A selected row skips the ordinary background, so its fill does not vary with the row's
    // state. The 3 px bar goes over the fill at the left edge.
    if (!selected) {
        paintRowBackground(painter, row);
        return;
    }
    painter.fillRect(row.area, selectedFill.get());
    painter.fillRect(QRect(row.area.topLeft(), QSize(3, row.area.height())), colors::primary.get());
}

ContactTile ContactTile::of(const Profile& person)
{
    // Closed and banned come from one state value, so a tile made here carries at most one of
    // those two tags.
    return {.avatar = person.avatar,
            .frame = person.avatarFrame,
            .name = person.shownName(person.shownNumber()),
            .vipLevel = person.vipLevel,
            .isLiang = person.isLiang,
            .isOfficial = person.isOfficial(),
            .isClosed = person.state == AccountState::closed,
            .isBanned = person.state == AccountState::banned};
}

ContactTile ContactTile::of(const Group& group)
{
    // An address that does not start with http is emptied before the choice between thumbnail and
    // full picture, so it cannot be picked as the avatar.
    const auto web = [](const QString& address) { return address.startsWith(u"http") ? address : QString(); };
    return {.avatar = firstFilled({web(group.avatarThumb), web(group.avatar)}),
            .isGroup = true,
            .name = group.shownName("群聊"),
            .vipLevel = group.level,
            .isLiang = group.isLiang};
}

} // namespace ondrel
