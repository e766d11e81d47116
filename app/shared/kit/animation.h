#pragma once

#include "core/common/clock.h"

#include <QEasingCurve>
#include <QRect>

#include <memory>

class QVariantAnimation;
class QWidget;

namespace ondrel {

/// A number that glides to its target and repaints its widget on the way. It jumps while the widget is hidden.
class Tween {
public:
    /// `onStep` takes the place of the repaint.
    explicit Tween(QWidget* widget, double initial = 0, std::function<void()> onStep = {});
    ~Tween();

    double value() const { return m_value; }
    double target() const { return m_target; }
    /// Still on its way to the target.
    bool isMoving() const;
    void animateTo(double target, std::chrono::milliseconds duration = 150ms,
                   QEasingCurve::Type curve = QEasingCurve::OutCubic);
    void jumpTo(double target);

private:
    void step(double value);

    QWidget* m_widget;
    std::function<void()> m_onStep;
    std::unique_ptr<QVariantAnimation> m_animation;
    double m_value;
    double m_target;
};

/// Repaints `area` of the widget (all of it when null) with the next frame. Call it while painting: an animation that
/// is not painted asks for no frame, so nothing runs while it is hidden.
void requestFrame(QWidget* widget, const QRect& area = {});

/// Where an endless animation of this period stands, from 0 to 1; requests the next frame.
double loopPhase(QWidget* widget, std::chrono::milliseconds period, const QRect& area = {});

} // namespace ondrel
