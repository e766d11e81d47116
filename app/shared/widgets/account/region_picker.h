#pragma once

#include <QWidget>

namespace ondrel {

/// A window that shows a frozen picture of a screen, on which the user drags a rectangle. Esc and a right click cancel.
class RegionPicker : public QWidget {
public:
    /// `onDone` gets the region at the picture's full resolution, or a null image.
    RegionPicker(QPixmap frozen, std::function<void(QImage)> onDone);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent*) override { m_onDone({}); }
    void paintEvent(QPaintEvent*) override;

private:
    QRect inPixels(const QRectF& area) const;
    void paintLabel(QPainter& painter, const QString& text, QPointF topCenter) const;

    QPixmap m_frozen;
    std::function<void(QImage)> m_onDone;
    QPointF m_start;
    QRectF m_region;
};

} // namespace ondrel
