/*
 * Paints the membership cards as a strip that slides with one number, `m_position`, counted in
 * cards: 1.5 is halfway between the second and the third. A drag sets it directly, while taps,
 * keys and sideways swipes animate it through `glideTo()`. The tween's callback is `follow()`,
 * which makes the nearest card `current` and repaints. Painting, the tap on a neighbour and
 * `paintedParts()` all take a card's place from `cardArea()`, so they agree while the strip moves.
 */
#include "features/mall/pages/vip_card_pager.h"

#include "shared/kit/paint.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/image_painter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace ondrel {

namespace {

using namespace palette::vipCenterPage;

constexpr double viewportFraction = 0.92;
constexpr double cardGap = 6;
constexpr int iconSide = 140;
/// A text this long is no asset name but the picture itself.
constexpr int longestAssetName = 200;

constexpr TextStyle nameStyle{18, onDark, QFont::Bold};
constexpr TextStyle lineStyle{12, faint};

ThemeColor fillOf(int memberLevel)
{
    return memberLevel == 3 ? paleGold : gold;
}

} // namespace

void paintVipIcon(QPainter& painter, const QRectF& area, const QString& icon, QWidget* host, bool animate)
{
    if (icon.isEmpty())
        return;
    // The address is tested first, as it may well be longer than an asset name. In the last
    // branch, whatever stands before the last comma is dropped and a uniform prefix put in its
    // place, so bare Base64 and a full data URL are drawn alike.
    if (icon.startsWith(u"http"))
        paintCachedImage(painter, area, {.source = icon, .fit = ImageFit::Contain, .animate = animate}, host);
    else if (icon.size() <= longestAssetName && icon.endsWith(u".json"))
        paintLottie(painter, area, icon, host, animate);
    else if (icon.size() <= longestAssetName)
        paintImage(painter, area, {.source = icon, .fit = ImageFit::Contain, .animate = animate}, host);
    else
        paintImage(painter, area, {.source = "data:image;base64," + icon.section(',', -1), .fit = ImageFit::Contain},
                   host);
}

VipCardPager::VipCardPager()
{
    setFixedHeight(cardHeight);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName("会员卡片");
}

void VipCardPager::setLevels(QList<vipLevels::Level> levels)
{
    m_levels = std::move(levels);
    const int index = vipLevels::clampIndex(current.get(), m_levels.size());
    // Jumps without a glide, as the cards themselves have changed. The new list is already in
    // place when `current` is set, so whoever listens finds the pager up to date.
    m_position.jumpTo(index);
    current.set(index);
    update();
}

void VipCardPager::setProfile(int memberLevel, Json vipExpireTime)
{
    m_userLevel = memberLevel;
    m_expireTime = std::move(vipExpireTime);
    update();
}

double VipCardPager::cardWidth() const
{
    return width() * viewportFraction;
}

QRectF VipCardPager::cardArea(int index) const
{
    // At a width of 400 a page is 368 wide and the middle one starts at 16. Less the gap of 6 on
    // each side, its card spans 22 to 378. The next card starts at 390, so 10 pixels of it show.
    const double left = (width() - cardWidth()) / 2 + (index - m_position.value()) * cardWidth();
    return QRectF(left, 0, cardWidth(), cardHeight).adjusted(cardGap, 0, -cardGap, 0);
}

VipCardPager::CardTexts VipCardPager::textsOf(int index) const
{
    const vipLevels::Level& level = m_levels[index];
    const int cardLevel = level.memberLevel;
    const QString expiry = m_expireTime.text();
    // The expiry replaces the description only on the card of the user's own level, and only when
    // there is one. A level without a description gets the general invitation.
    const QString line = cardLevel == m_userLevel && !expiry.isEmpty()
                             ? "会员到期时间：" + vipLevels::formatExpireTime(m_expireTime)
                         : level.desc.isEmpty() ? QString("开通会员享受更多权益")
                                                : level.desc;
    return {line, "当前等级：" + level.level + " >"};
}

void VipCardPager::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    for (int index = 0; index < m_levels.size(); ++index)
        if (const QRectF area = cardArea(index); area.intersects(rect()))
            paintCard(painter, index, area);
}

void VipCardPager::paintCard(QPainter& painter, int index, const QRectF& area)
{
    const vipLevels::Level& level = m_levels[index];
    const CardTexts texts = textsOf(index);
    const PainterSaver saver(painter);
    QPainterPath clip;
    clip.addRoundedRect(area, 16, 16);
    // Intersecting narrows a clip that is already set instead of replacing it. `saver` puts the
    // painter back at the end, so the next card is not cut to this one.
    painter.setClipPath(clip, Qt::IntersectClip);
    // Without its background picture the card gets a plain fill, so the texts still have a ground.
    if (!paintAsset(painter, area, level.bgImage, Qt::IgnoreAspectRatio))
        fillRounded(painter, area, 16, tile);

    // Only the card in the middle plays its animation.
    const QRectF icon(area.right() - iconSide + 18, area.top(), iconSide, iconSide);
    // The icon reaches 18 pixels past the card's right edge, where the clip cuts it off. During a
    // drag the middle card's animation rests too.
    paintVipIcon(painter, icon, level.icon, this, index == current.get() && !m_drag.isDragging());

    const double left = area.left() + 18;
    // With the left margin of 18 this ends the texts exactly where the icon begins, 122 pixels
    // before the right edge.
    const double textWidth = area.width() - iconSide;
    paintText(painter, {left, area.top() + 18, textWidth, 26}, level.name, nameStyle);
    paintText(painter, {left, area.top() + 46, textWidth, 18}, texts.line, lineStyle);
    paintText(painter, {left, area.top() + 66, textWidth, 18}, texts.level, lineStyle);
    const QStringList marks{"crown", "sun", "moon", "satr", "satr", "satr"};
    for (int mark = 0; mark < marks.size(); ++mark)
        paintAsset(painter, {left + mark * 18.0, area.top() + 90, 14, 14},
                   "assets/icons/common/" + marks[mark] + ".png");
    const QRectF track(left, area.top() + 114, 140, 4);
    fillRounded(painter, track, 2, barTrack);
    fillRounded(painter, QRectF(track.topLeft(), QSizeF(track.width() * 0.6, track.height())), 2,
                fillOf(level.memberLevel));
}

// Gives three parts for each card in view, cut to the widget. The offsets 46 and 66 and the height
// 18 repeat those in `paintCard()` and have to change with them.
QList<PaintedPart> VipCardPager::paintedParts() const
{
    QList<PaintedPart> parts;
    for (int index = 0; index < m_levels.size(); ++index) {
        const QRect area = cardArea(index).toRect() & rect();
        if (area.isEmpty())
            continue;
        const CardTexts texts = textsOf(index);
        const QRect card = cardArea(index).toRect();
        parts.append({m_levels[index].name, area});
        parts.append({texts.line, QRect(card.left() + 18, card.top() + 46, card.width() - iconSide, 18) & rect()});
        parts.append({texts.level, QRect(card.left() + 18, card.top() + 66, card.width() - iconSide, 18) & rect()});
    }
    return parts;
}

void VipCardPager::glideTo(int index)
{
    // Clamping here lets the callers ask for one before the first card or one after the last.
    index = vipLevels::clampIndex(index, m_levels.size());
    m_position.animateTo(index, 300ms, QEasingCurve::InOutCubic);
}

void VipCardPager::follow(double position)
{
    // The card changes at the halfway point: 0.4 still counts as card 0, 0.6 as card 1. `current`
    // is set only when the card differs, not on each step of an animation.
    const int middle = vipLevels::clampIndex(int(std::lround(position)), m_levels.size());
    if (middle != current.get())
        current.set(middle);
    update();
}

void VipCardPager::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The drag starts from the position in pixels, so the offsets it returns are divided by the
    // card width to get back to cards.
    m_drag.press(event->position(), m_position.value() * cardWidth());
}

void VipCardPager::mouseMoveEvent(QMouseEvent* event)
{
    // A widget without width would make the division below one by zero.
    if (cardWidth() <= 0)
        return;
    const std::optional<double> offset = m_drag.move(event->position());
    if (!offset)
        return;
    // A little past either end, as a finger would pull it.
    const double last = std::max<double>(0, m_levels.size() - 1);
    m_position.jumpTo(std::clamp(*offset / cardWidth(), -0.2, last + 0.2));
}

void VipCardPager::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_drag.isPressed())
        return;
    const QPointF at = event->position();
    // Where the release would put the cards, unclamped.
    const std::optional<double> offset = m_drag.isDragging() ? m_drag.move(at) : std::nullopt;
    // The last offset has to be read before the release. `startOffset()` is used after it, so the
    // release must leave that value alone.
    m_drag.release();
    if (!offset) {
        // Without a drag this was a tap: a neighbour under it glides to the middle, and the middle
        // card itself does nothing.
        for (int index = 0; index < m_levels.size(); ++index)
            if (index != current.get() && cardArea(index).contains(at))
                return glideTo(index);
        return;
    }
    // A fifth of a card in one direction turns to the next one that way.
    const double start = std::round(m_drag.startOffset() / cardWidth());
    // Positive when the cards were pulled to the right, towards the previous one. With cards 368
    // wide, a drag from card 1 by 88 pixels gives 0.24 and turns to card 0, while 40 pixels give
    // 0.11 and it glides back. A drag turns one card at most, however long it is.
    const double turned = (m_drag.startOffset() - *offset) / cardWidth();
    glideTo(int(std::abs(turned) > 0.2 ? start - (turned > 0 ? 1 : -1) : std::round(m_position.value())));
}

void VipCardPager::wheelEvent(QWheelEvent* event)
{
    const QPoint turn = event->angleDelta();
    // An upright turn scrolls the page.
    if (std::abs(turn.x()) <= std::abs(turn.y()))
        return event->ignore();
    // Restarted by each sideways event, also after a turn. It therefore has to stand before the
    // check below, or the rest of a long swipe could turn a second card.
    m_swipeRest.once(250ms);
    if (m_swipeTurned)
        return;
    m_swiped += turn.x();
    // One step is 120, so three events of -50 add up to -150 and turn to the next card.
    if (std::abs(m_swiped) >= QWheelEvent::DefaultDeltasPerStep) {
        m_swipeTurned = true;
        glideTo(current.get() + (m_swiped < 0 ? 1 : -1));
    }
}

void VipCardPager::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left)
        glideTo(current.get() - 1);
    else if (event->key() == Qt::Key_Right)
        glideTo(current.get() + 1);
    else
        QWidget::keyPressEvent(event);
}

} // namespace ondrel
