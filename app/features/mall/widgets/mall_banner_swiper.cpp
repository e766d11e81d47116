/*
 * Shows page widgets as a horizontal carousel with a row of bars marking the current page. One
 * animated offset, counted in pages, holds the position: drags, bar clicks, keys and the jump
 * methods change it, and its callback runs `place`. That method moves and hides the pages and,
 * once another page is the nearest, starts the bars' tweens and reports the new index. Painting
 * and hit testing read the same tweens, so what is drawn and what can be clicked agree during an
 * animation.
 */
#include "features/mall/widgets/mall_banner_swiper.h"

#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/theme/palette.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainterPath>

namespace ondrel {

namespace {

constexpr double radius = 16;
constexpr int shadowRoom = 8;
constexpr double barHeight = 4;
constexpr double barGap = 6;

} // namespace

MallBannerSwiper::MallBannerSwiper(std::function<void(int)> onPageChanged)
    : m_onPageChanged(std::move(onPageChanged)), m_offset(this, 0, [this] { place(); })
{
    setFixedHeight(cardHeight + shadowRoom);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName("轮播");
    hide();
}

void MallBannerSwiper::setPages(const QList<QWidget*>& pages)
{
    for (QWidget* page : std::exchange(m_pages, pages))
        discard(page);
    m_bars.clear();
    for (qsizetype index = 0; index < m_pages.size(); ++index) {
        m_pages[index]->setParent(this);
        m_pages[index]->show();
        m_bars.push_back(std::make_unique<Tween>(this, index == 0 ? 1 : 0));
    }
    // Reset before the jump, because `place` uses it as an index into the bars, and the old value
    // could lie beyond a shorter new list.
    m_current = 0;
    m_offset.jumpTo(0);
    setVisible(!m_pages.isEmpty());
    // Called directly as well, since new pages need their geometry even if the offset was already
    // 0.
    place();
}

void MallBannerSwiper::jumpToPage(int index)
{
    if (!m_pages.isEmpty())
        m_offset.jumpTo(std::clamp(index, 0, pageCount() - 1));
}

void MallBannerSwiper::animateToPage(int index)
{
    if (!m_pages.isEmpty())
        m_offset.animateTo(std::clamp(index, 0, pageCount() - 1), 300ms, QEasingCurve::InOutCubic);
}

QRectF MallBannerSwiper::card() const
{
    return QRectF(0, 0, width(), cardHeight);
}

QRectF MallBannerSwiper::barArea(int index) const
{
    // Each bar is laid out at its animated width, so that the row stays centred while they change.
    double total = 0;
    std::vector<double> widths;
    for (const auto& bar : m_bars)
        total += widths.emplace_back(barHeight + 8 * bar->value());
    // A bar is 4 wide at rest and 12 when current. Three bars take 12 + 4 + 4 + 2 * 6 = 32, so in
    // a width of 300 the row starts at 134.
    total += barGap * double(m_bars.size() - 1);
    double left = (width() - total) / 2;
    for (int before = 0; before < index; ++before)
        left += widths[size_t(before)] + barGap;
    return {left, cardHeight - 12 - barHeight, widths[size_t(index)], barHeight};
}

void MallBannerSwiper::place()
{
    const QRect area = card().toRect();
    for (qsizetype index = 0; index < m_pages.size(); ++index) {
        // With a width of 300 and an offset of 0.5, page 0 lies at -150 and page 1 at 150, both in
        // view, while page 2 at 450 is hidden.
        const int left = qRound((double(index) - m_offset.value()) * area.width());
        m_pages[index]->setGeometry(area.translated(left, 0));
        // A page out of view paints nothing, so its animations rest.
        m_pages[index]->setVisible(std::abs(left) < area.width());
    }
    const int middle = m_pages.isEmpty() ? 0 : std::clamp(int(std::lround(m_offset.value())), 0, pageCount() - 1);
    if (middle != m_current) {
        m_bars[size_t(m_current)]->animateTo(0, 300ms);
        m_bars[size_t(middle)]->animateTo(1, 300ms);
        m_current = middle;
        // Reported after `m_current` has changed, so a jump made from inside the callback compares
        // with the new page.
        m_onPageChanged(middle);
    }
    update();
}

QList<PaintedPart> MallBannerSwiper::paintedParts() const
{
    QList<PaintedPart> parts;
    // The margins match those in `mouseReleaseEvent`; change both together.
    for (int index = 0; index < pageCount(); ++index)
        parts.append({QString("第%1页").arg(index + 1), barArea(index).adjusted(-4, -6, 4, 6).toRect()});
    return parts;
}

const QPixmap& MallBannerSwiper::backdrop()
{
    const double ratio = devicePixelRatioF();
    const std::pair key{(QSizeF(size()) * ratio).toSize(), Theme::isDark()};
    if (key == m_backdropKey && !m_backdrop.isNull())
        return m_backdrop;
    m_backdropKey = key;
    m_backdrop = QPixmap(key.first);
    m_backdrop.setDevicePixelRatio(ratio);
    m_backdrop.fill(Qt::transparent);
    SmoothPainter painter(&m_backdrop);
    paintShadow(painter, card().adjusted(6, 6, -6, 0), radius, shadowRoom, palette::mallBannerSwiper::shadow.get());
    QPainterPath clip;
    clip.addRoundedRect(card(), radius, radius);
    // Clipped only now, as the clip would cut off the shadow below the card.
    painter.setClipPath(clip);
    paintAsset(painter, card(), "assets/images/me/shangcheng/swiper_bg.png", Qt::KeepAspectRatioByExpanding);
    return m_backdrop;
}

void MallBannerSwiper::paintEvent(QPaintEvent* event)
{
    SmoothPainter painter(this);
    // The source rectangle is in the pixmap's own pixels, hence the ratio.
    painter.drawPixmap(event->rect(), backdrop(),
                       QRectF(QPointF(event->rect().topLeft()) * devicePixelRatioF(),
                              QSizeF(event->rect().size()) * devicePixelRatioF()));
    if (hasFocus())
        strokeRounded(painter, card(), radius, colors::primary, 1.5);
    for (int index = 0; index < pageCount(); ++index) {
        const double share = m_bars[size_t(index)]->value();
        fillRounded(painter, barArea(index), barHeight / 2, colors::white.faded(0.4 + 0.6 * share).get());
    }
}

void MallBannerSwiper::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    // The drag counts in pixels, the offset in pages; the lower bound of 1 prevents a division by
    // zero width.
    m_drag.press(event->position(), m_offset.value() * std::max(1, width()));
}

void MallBannerSwiper::mouseMoveEvent(QMouseEvent* event)
{
    // A drag may pull 0.15 of a page past either end: three pages allow -0.15 to 2.15.
    if (const std::optional<double> offset = m_drag.move(event->position()))
        m_offset.jumpTo(std::clamp(*offset / std::max(1, width()), -0.15, pageCount() - 0.85));
}

void MallBannerSwiper::mouseReleaseEvent(QMouseEvent* event)
{
    // The release of a press that was let through still comes here.
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    if (m_drag.release()) {
        // A fifth of a page is enough to turn it.
        const double from = m_drag.startOffset() / std::max(1, width());
        const double moved = m_offset.value() - from;
        // From page 1, a move of 0.3 goes to page 2 and one of 0.1 returns to 1; a longer drag
        // still turns a single page. Rounding `from` covers a press that caught a running
        // animation.
        const double target = std::abs(moved) > 0.2 ? std::round(from) + (moved > 0 ? 1 : -1) : std::round(from);
        m_offset.animateTo(std::clamp(target, 0.0, pageCount() - 1.0), 300ms, QEasingCurve::OutCubic);
        return;
    }
    // Reached when the press did not become a drag, so it counts as a click on a bar.
    for (int index = 0; index < pageCount(); ++index)
        if (barArea(index).adjusted(-4, -6, 4, 6).contains(event->position()))
            return animateToPage(index);
}

void MallBannerSwiper::keyPressEvent(QKeyEvent* event)
{
    // Steps past either end are clamped in `animateToPage`.
    switch (event->key()) {
    case Qt::Key_Left: return animateToPage(m_current - 1);
    case Qt::Key_Right: return animateToPage(m_current + 1);
    default: QWidget::keyPressEvent(event);
    }
}

} // namespace ondrel
