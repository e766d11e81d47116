#pragma once

#include "core/common/clock.h"
#include "core/common/state.h"
#include "features/mall/pages/vip_levels.h"
#include "features/mall/widgets/mouse_drag.h"
#include "shared/kit/animation.h"
#include "shared/kit/painted_parts.h"

#include <QWidget>

namespace ondrel {

/// Draws a level's `icon`: nothing when empty, a network picture for an address, a Lottie animation or an asset for a
/// short text, and Base64 data (the part after the last ",") for a long one.
void paintVipIcon(QPainter& painter, const QRectF& area, const QString& icon, QWidget* host, bool animate);

/// The membership cards, one a page, each 92 % of the width so that the neighbours show at the edges. A drag turns
/// them, by mouse as by touch, and so does a sideways swipe of the wheel or the touchpad; a tap on a neighbour glides
/// to it.
class VipCardPager : public QWidget, public PaintedParts {
public:
    static constexpr int cardHeight = 140;

    VipCardPager();

    /// The card in the middle; it changes as soon as another card passes the middle.
    State<int> current{0};

    /// Keeps the card shown as far as the new list reaches.
    void setLevels(QList<vipLevels::Level> levels);
    /// The own profile's level and expiry, for the line on the card of that level.
    void setProfile(int memberLevel, Json vipExpireTime);

    QList<PaintedPart> paintedParts() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct CardTexts {
        QString line;
        QString level;
    };

    double cardWidth() const;
    QRectF cardArea(int index) const;
    CardTexts textsOf(int index) const;
    void paintCard(QPainter& painter, int index, const QRectF& area);
    void glideTo(int index);
    void follow(double position);

    QList<vipLevels::Level> m_levels;
    int m_userLevel = 0;
    Json m_expireTime;
    Tween m_position{this, 0, [this] { follow(m_position.value()); }};
    /// In pixels of the position.
    MouseDrag m_drag{Qt::Horizontal};
    /// A sideways swipe adds up until it turns a card, then turns no other until it rests.
    int m_swiped = 0;
    bool m_swipeTurned = false;
    Timer m_swipeRest{[this] {
        m_swiped = 0;
        m_swipeTurned = false;
    }};
};

} // namespace ondrel
