#pragma once

#include "shared/kit/painted_parts.h"
#include "shared/widgets/window/main_tabs.h"

#include <QElapsedTimer>

namespace ondrel {

/// The arithmetic of a drag along the tab bar. Positions run from 0 to 1.
namespace HydroGlassNavBarPhysics {
int computeTargetIndex(double position, double velocity);
double applyRubberBandResistance(double position);
} // namespace HydroGlassNavBarPhysics

/// The tab bar of the narrow layout. Its glass pill springs from tab to tab, follows a drag and stretches with speed.
class OndrelHydroGlassNavBar : public QWidget, public PaintedParts {
public:
    OndrelHydroGlassNavBar(State<int>& tabController, const TabBadges& badges);

    QList<PaintedPart> paintedParts() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Spring {
        /// A spring is given by its perceived duration in seconds and its bounce.
        void advance(double target, double duration, double bounce, double seconds);
        bool restsAt(double target) const;

        double value = 0;
        double velocity = 0;
    };

    QRect tabArea(int index) const;
    double positionOf(const QMouseEvent& event) const;
    void aimAt(double alignment);
    void choose(int index);
    void advance();
    void paintIndicator(QPainter& painter) const;

    State<int>& m_tabController;
    const TabBadges& m_badges;
    /// Where the pill is heading: -1 at the left end, 1 at the right.
    double m_xAlign;
    bool m_isDragging = false;
    Spring m_pill;
    Spring m_speed;
    QElapsedTimer m_frameClock;
    QElapsedTimer m_moveClock;
    double m_lastX = 0;
    double m_pixelsPerSecond = 0;
};

} // namespace ondrel
