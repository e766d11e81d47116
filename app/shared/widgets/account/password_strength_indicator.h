#pragma once

#include "shared/kit/animation.h"
#include "shared/kit/painted_parts.h"

#include <QWidget>

#include <deque>

namespace ondrel {

/// The line under a new-password field that shows which parts of the rule the text meets.
class PasswordStrengthIndicator : public QWidget, public PaintedParts {
public:
    PasswordStrengthIndicator();

    void setPassword(const QString& password);

    QList<PaintedPart> paintedParts() const override { return flow(width()); }
    int heightForWidth(int width) const override { return flow(width).last().area.bottom() + 1; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<PaintedPart> flow(int width) const;

    std::deque<Tween> m_met;
};

} // namespace ondrel
