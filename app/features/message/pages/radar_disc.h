#pragma once

#include "shared/kit/painted_parts.h"
#include "shared/theme/theme.h"

#include <QWidget>

namespace ondrel {

/// The animated disc of the network diagnosis: a square in the middle of whatever room it gets.
class RadarDisc : public QWidget, public PaintedParts {
public:
    RadarDisc();

    /// Sweeps, with a percentage in the core.
    void showProgress(double fraction, ThemeColor accent);
    void showOutcome(const QString& icon, ThemeColor accent);

    QList<PaintedPart> paintedParts() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRectF disc(double share = 1) const;
    void paintOuterRing(QPainter& painter, double orbitDegrees) const;
    void paintSweep(QPainter& painter, double degrees) const;
    void paintCore(QPainter& painter) const;

    ThemeColor m_accent;
    /// Only one of these two is set.
    QString m_percentage;
    QString m_icon;
};

} // namespace ondrel
