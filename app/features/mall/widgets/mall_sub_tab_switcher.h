#pragma once

#include "shared/kit/animation.h"
#include "shared/kit/painted_parts.h"

#include <QWidget>

namespace ondrel {

/// The VIP / SVIP / 至尊 switch of the decoration tabs. The marker is a picture that carries the selected label, so
/// that label itself is drawn clear. Every tap is told, the selected segment's too; the caller then sets the index.
class MallSubTabSwitcher : public QWidget, public PaintedParts {
public:
    static const QStringList labels;

    MallSubTabSwitcher(int currentIndex, std::function<void(int)> onChanged);

    int currentIndex() const { return m_current; }
    /// The marker slides there and fades to its picture.
    void setCurrentIndex(int index);

    QList<PaintedPart> paintedParts() const override;
    QSize sizeHint() const override { return {300, 48}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF segment(double index) const;

    std::function<void(int)> m_onChanged;
    int m_current;
    int m_previous;
    Tween m_slide;
    /// From 0 (the previous picture) to 1 (the current one).
    Tween m_fade;
};

} // namespace ondrel
