/*
 * Draws each favorite as a card with its body above a footer of sender and time, plus a tick at
 * the left while selecting. Row heights, painting and the parts given to accessibility all come
 * from layOut, so they stay in step. Laid-out texts are kept between calls, because both measuring
 * and painting a row need them. Selection mode narrows the cards, so switching it hands the rows
 * to the base list again.
 */
#include "features/profile/favorites/favorite_list.h"

#include "core/common/time_util.h"
#include "features/profile/favorites/favorite_card.h"
#include "services/message/voice_playback.h"
#include "shared/kit/buttons.h"
#include "shared/kit/paint.h"

namespace ondrel {

namespace {

constexpr int margin = 16;
constexpr int gap = 12;
constexpr int padding = 14;
constexpr int tickSize = 24;
constexpr int footerGap = 10;
constexpr double cardRadius = 12;

} // namespace

FavoriteList::FavoriteList() : ItemList("收藏列表")
{
    // A repaint is enough: the play and pause icons share one box, so no height changes.
    playingAudioIdProvider().listen(this, [this] { viewport()->update(); });
}

void FavoriteList::setSelecting(bool selecting)
{
    // The new mode is stored before the rows are handed back, so heights are worked out with the
    // narrower or wider body. Without a change of mode the rows are left alone.
    if (std::exchange(m_selecting, selecting) != selecting)
        setItems(items());
    viewport()->update();
}

QString FavoriteList::keyOf(const FavoriteRow& row) const
{
    return row.item.id.isEmpty() ? "row_" + QString::number(row.index) : "favorite_" + row.item.id;
}

// Must equal the body width that layOut arrives at, or texts would be wrapped for one width and
// painted in another. A viewport of 400 gives 400 - 32 - 28 = 340, and 304 while selecting; layOut
// reaches 304 as 400 - 16 - 52 - 28.
int FavoriteList::bodyWidth() const
{
    return viewport()->width() - 2 * margin - 2 * padding - (m_selecting ? tickSize + gap : 0);
}

TextBlock FavoriteList::textOf(const FavoriteRow& row) const
{
    // The kept texts hold for one width and one line height. When either changes, as on a resize
    // or with another font size, all are dropped and made again when next asked for.
    const std::pair room{bodyWidth(), lineHeight(styles::body)};
    if (std::exchange(m_textsFor, room) != room)
        m_texts.clear();
    // A row without an id is keyed by its place, which a search gives to another row.
    if (row.item.id.isEmpty())
        return favoriteTextBlock(row.body, room.first);
    const QString key = keyOf(row);
    if (!m_texts.contains(key))
        m_texts.insert(key, favoriteTextBlock(row.body, room.first));
    return m_texts[key];
}

// Half the gap lies above the card and heightOf adds a whole one, which leaves 6 pixels above and
// 6 below, so 12 between cards. With a body of 44 and a footer of 16 the card is 28 + 44 + 10 + 16
// = 98 high and the row 110. The height does not depend on the area's own height, which lets
// heightOf pass the whole viewport.
FavoriteList::Layout FavoriteList::layOut(const FavoriteRow& row, const QRect& area) const
{
    const int left = margin + (m_selecting ? tickSize + gap : 0);
    const int bodyHeight = favoriteBodyHeight(row.body, textOf(row));
    const int footerHeight = lineHeight(styles::caption);
    const QRect card(left, area.top() + gap / 2, area.width() - margin - left,
                     2 * padding + bodyHeight + footerGap + footerHeight);
    const QRect body(card.left() + padding, card.top() + padding, card.width() - 2 * padding, bodyHeight);
    return {.tick = QRect(margin, card.center().y() - tickSize / 2, tickSize, tickSize),
            .card = card,
            .body = body,
            .footer = QRect(body.left(), body.bottom() + 1 + footerGap, body.width(), footerHeight)};
}

int FavoriteList::heightOf(const FavoriteRow& row) const
{
    return layOut(row, viewport()->rect()).card.height() + gap;
}

bool FavoriteList::isPlaying(const FavoriteRow& row) const
{
    return playingAudioIdProvider().get() == voiceId(row.item);
}

void FavoriteList::paintItem(QPainter& painter, const FavoriteRow& row, const RowState& state)
{
    const Layout at = layOut(row, state.area);
    fillRounded(painter, at.card, cardRadius, colors::card);
    // Pressed wins over hovered, as a pressed row is usually under the pointer too.
    if (state.pressed || state.hovered)
        fillRounded(painter, at.card, cardRadius, state.pressed ? colors::pressed : colors::hover);
    if (state.focused)
        strokeRounded(painter, at.card, cardRadius, colors::primary.faded(0.8), 1.5);
    if (m_selecting)
        paintCheckMark(painter, at.tick, isSelected(row.item.id) ? 1 : 0);
    paintFavoriteBody(painter, at.body, row.body, textOf(row), isPlaying(row), viewport());
    const QString time = TimeUtil::formatFriendlyTime(row.item.time);
    const int timeWidth = textWidth(time, styles::caption);
    // The sender gives up the time's width and 12 pixels, so a long name does not run into it: in
    // a footer of 340 with a time of 60, 268 are left.
    paintText(painter, at.footer.adjusted(0, 0, -timeWidth - 12, 0), row.item.sender, styles::caption);
    paintText(painter, at.footer, time, styles::caption, Qt::AlignRight);
}

QList<PaintedPart> FavoriteList::partsOf(const FavoriteRow& row, const QRect& area) const
{
    const Layout at = layOut(row, area);
    // The sender and the time both report the whole footer, not the narrower strips they are
    // painted in.
    QList<PaintedPart> parts{{favoriteBodyLabel(row.body, isPlaying(row)), at.body},
                             {row.item.sender, at.footer},
                             {TimeUtil::formatFriendlyTime(row.item.time), at.footer}};
    if (m_selecting)
        parts.append({isSelected(row.item.id) ? "已选择" : "未选择", at.tick});
    return parts;
}

} // namespace ondrel
