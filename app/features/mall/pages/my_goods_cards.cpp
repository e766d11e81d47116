/*
 * Paints the rows of the owned-goods lists and turns taps on a card's button into `buttonTapped`.
 * `CardLayout` works out the rectangles of a card from its content and row, and painting,
 * `partsOf` and `tapped` each build it afresh, so what is drawn, reported and clickable stays in
 * step. Headings and notes skip it and use the width of the row between the margins. The height of
 * a row comes from `heightOf`, which has to leave room for what the layout places.
 */
#include "features/mall/pages/my_goods_cards.h"

#include "shared/kit/paint.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/image_painter.h"
#include "shared/widgets/people/avatar_painter.h"

#include <QPainterPath>

namespace ondrel {

namespace {

using namespace palette::ownedGoods;

constexpr int margin = 16;
constexpr int padding = 12;
constexpr int radius = 12;
constexpr int pictureSide = 56;
constexpr QSize buttonSize(76, 30);
constexpr TextStyle headingStyle{15, colors::text, QFont::Bold};
constexpr TextStyle noteStyle = styles::secondary;
constexpr TextStyle titleStyle{15, colors::text, QFont::Bold};
constexpr TextStyle lineStyle = styles::caption;
constexpr TextStyle buttonStyle{13, colors::white, QFont::Medium};

/// Where the pieces of a card lie in its row.
struct CardLayout {
    // In a row 360 wide, a card with a picture and a button has its box from 16 to 344, the
    // picture from 28 to 84, the text from 96 and the button from 256 to 332. The title then ends
    // at 244, 12 short of the button.
    CardLayout(const OwnedCard& card, const QRect& area)
    {
        box = area.adjusted(margin, 5, -margin, -5);
        const int middle = box.center().y();
        int left = box.left() + padding;
        if (card.numberBadge) {
            // The badge sits in the corner of the box, above the text rather than beside it, so
            // the text moves in by just 8 more.
            badge = QRect(box.left(), box.top(), 22, 16);
            left += 8;
        } else {
            picture = QRect(left, middle - pictureSide / 2, pictureSide, pictureSide);
            // `QRect::right()` is the last pixel inside, one less than left plus width, hence the
            // + 1 here and at the right edge below.
            left = picture.right() + 1 + padding;
        }
        const int right = box.right() + 1 - padding;
        // A button wins over a note. The note takes its measured width in the same rectangle, and
        // with neither the rectangle stays null and the text may run to the padding.
        if (!card.button.isEmpty())
            button = QRect(right - buttonSize.width(), middle - buttonSize.height() / 2, buttonSize.width(),
                           buttonSize.height());
        else if (!card.note.isEmpty())
            button = QRect(right - textWidth(card.note, noteStyle), middle - lineHeight(noteStyle) / 2,
                           textWidth(card.note, noteStyle), lineHeight(noteStyle));
        const int textRight = (button.isNull() ? right : button.left()) - padding;
        const int titleHeight = lineHeight(titleStyle), lineH = lineHeight(lineStyle);
        const int top = middle - (titleHeight + 4 + lineH) / 2;
        // On a very narrow row the text space could turn negative, so the width stops at 0.
        title = QRect(left, top, std::max(0, textRight - left), titleHeight);
        // `bottom()` is inclusive too, so + 5 leaves the gap of 4 counted in `top`.
        line = QRect(left, title.bottom() + 5, title.width(), lineH);
    }

    QRect box, badge, picture, title, line, button;
};

QLinearGradient gradientOf(const QRectF& area, ThemeColor from, ThemeColor to)
{
    QLinearGradient gradient(area.topLeft(), area.topRight());
    gradient.setColorAt(0, from.get());
    gradient.setColorAt(1, to.get());
    return gradient;
}

void paintPicture(QPainter& painter, const QRect& area, const QString& source, QWidget* host)
{
    // A picture that failed shows an error view of its own; an animation that failed, or anything on its way, the
    // grey box.
    if (source.startsWith(u"http")) {
        const bool lottie = isJsonUrl(source);
        const ImageState state = lottie ? paintLottie(painter, area, source, host)
                                        : paintCachedImage(painter, area, {source, ImageFit::Cover, 8}, host);
        if (state == ImageState::Shown || (state == ImageState::Failed && !lottie))
            return;
    }
    // Reached as well by a source that is empty or not an http address, for which nothing is
    // loaded.
    fillRounded(painter, area, 8, pictureBox.get());
    paintIcon(painter, centeredIn(area, {24, 24}), "image", colors::hint);
}

void paintButton(QPainter& painter, const OwnedCard& card, const QRect& area)
{
    switch (card.look) {
    case OwnedCard::Look::Gold:
        fillRounded(painter, area, area.height(), goldGradient(area));
        paintText(painter, area, card.button, buttonStyle.in(onGold), Qt::AlignHCenter);
        break;
    case OwnedCard::Look::Grey:
        fillRounded(painter, area, area.height(), gradientOf(area, greyFrom, greyTo));
        paintText(painter, area, card.button, buttonStyle.in(onGrey), Qt::AlignHCenter);
        break;
    case OwnedCard::Look::Accent:
        fillRounded(painter, area, area.height(), accentGradient(area));
        paintText(painter, area, card.button, buttonStyle, Qt::AlignHCenter);
        break;
    case OwnedCard::Look::Outline:
        strokeRounded(painter, area, area.height(), colors::primary.get());
        paintText(painter, area, card.button, buttonStyle.in(colors::primary), Qt::AlignHCenter);
        break;
    }
}

} // namespace

QLinearGradient goldGradient(const QRectF& area)
{
    return gradientOf(area, goldFrom, goldTo);
}

OwnedCardList::OwnedCardList(const QString& name) : ItemList(name) {}

int OwnedCardList::heightOf(const OwnedCard& card) const
{
    switch (card.kind) {
    case OwnedCard::Kind::Heading: return lineHeight(headingStyle) + 22;
    case OwnedCard::Kind::Note: return lineHeight(noteStyle) + 36;
    case OwnedCard::Kind::Card: break;
    }
    // A picture card is 56 + 24 + 10 = 90 high. The last 10 are the 5 that the layout takes off
    // above and below the box, which leaves a box of 80, or of 72 for a number.
    return card.numberBadge ? 82 : pictureSide + 2 * padding + 10;
}

void OwnedCardList::paintItem(QPainter& painter, const OwnedCard& card, const RowState& row)
{
    const QRect text = row.area.adjusted(margin, 0, -margin, 0);
    if (card.kind == OwnedCard::Kind::Heading) {
        // The shift of 12 puts the heading below the middle of its row, nearer to the rows it
        // introduces.
        paintText(painter, text.adjusted(0, 12, 0, 0), card.title, headingStyle);
        return;
    }
    if (card.kind == OwnedCard::Kind::Note) {
        paintText(painter, text, card.title, noteStyle, Qt::AlignHCenter);
        return;
    }
    const CardLayout at(card, row.area);
    if (!Theme::isDark())
        paintShadow(painter, at.box, radius, 10, colors::black.faded(0.05));
    fillRounded(painter, at.box, radius, colors::card.get());
    // The tint goes on after the card's ground and before its content, so text and picture keep
    // their colours. Pressed wins over hovered.
    if (row.hovered || row.pressed)
        fillRounded(painter, at.box, radius, (row.pressed ? colors::pressed : colors::hover).get());
    if (card.numberBadge) {
        QPainterPath corner;
        // The path reaches 12 past the badge on the right and the clip cuts that off, so the left
        // corners are round to match the card while the right edge is straight.
        corner.addRoundedRect(at.badge.adjusted(0, 0, radius, 0), radius, radius);
        // The clip holds for this block alone; if it lasted longer, the title, line and button
        // below would be cut away.
        const PainterSaver saver(painter);
        painter.setClipRect(at.badge);
        painter.fillPath(corner, goldGradient(at.badge));
        paintText(painter, at.badge.adjusted(2, 0, 0, 0), "靓", TextStyle{10, onGold, QFont::Bold}, Qt::AlignHCenter);
    } else {
        paintPicture(painter, at.picture, card.picture, viewport());
    }
    paintText(painter, at.title, card.title, titleStyle);
    paintText(painter, at.line, card.line, lineStyle);
    if (!card.button.isEmpty())
        paintButton(painter, card, at.button);
    else if (!card.note.isEmpty())
        paintText(painter, at.button, card.note, noteStyle);
}

QList<PaintedPart> OwnedCardList::partsOf(const OwnedCard& card, const QRect& area) const
{
    if (card.kind != OwnedCard::Kind::Card)
        return {{card.title, area.adjusted(margin, 0, -margin, 0)}};
    const CardLayout at(card, area);
    QList<PaintedPart> parts{{card.title, at.title}, {card.line, at.line}};
    if (card.numberBadge)
        parts.append({"靓", at.badge});
    // The same choice as in painting: the button's text if there is one, otherwise the note.
    if (!card.button.isEmpty() || !card.note.isEmpty())
        parts.append({card.button.isEmpty() ? card.note : card.button, at.button});
    return parts;
}

void OwnedCardList::tapped(const OwnedCard& card, QPoint place)
{
    // Cards that show a note, like headings and notes, do not react to taps.
    if (card.kind != OwnedCard::Kind::Card || card.button.isEmpty())
        return;
    const CardLayout at(card, rowArea(rowAt(place)));
    // The target is larger than the button drawn: 76 by 30 becomes 88 by 46. A tap elsewhere on
    // the card does nothing.
    if (at.button.adjusted(-6, -8, 6, 8).contains(place))
        buttonTapped.publish(card);
}

} // namespace ondrel
