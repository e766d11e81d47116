#pragma once

#include "features/mall/widgets/mouse_drag.h"
#include "shared/kit/painted_parts.h"

#include <QAbstractScrollArea>

namespace ondrel {

/// A scrolling grid of three painted columns; it holds no widget for any cell. The mouse drags it as a finger does.
class MallItemGrid : public QAbstractScrollArea, public PaintedParts {
public:
    struct Cells {
        int count = 0;
        /// `host` is the viewport, for pictures and animations: only the cells in view are painted, so only theirs run.
        std::function<void(QPainter&, int index, const QRectF& area, QWidget* host, bool hovered)> paint;
        /// The first names the cell.
        std::function<QList<PaintedPart>(int index, const QRect& area)> parts;
        std::function<void(int index)> tapped;
    };

    /// Width over height of a cell.
    explicit MallItemGrid(double childAspectRatio);

    void setCells(Cells cells);
    int count() const { return m_cells.count; }
    /// In the viewport.
    QRect cellArea(int index) const;

    QList<PaintedPart> paintedParts() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent*) override { measure(); }
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSizeF cellSize() const;
    /// -1 where there is none.
    int cellAt(QPoint place) const;
    std::pair<int, int> cellsWithin(const QRect& area) const;
    void measure();
    void mark(int& marked, int cell);
    void moveFocusTo(int cell);

    double m_aspectRatio;
    Cells m_cells;
    int m_hovered = -1;
    int m_pressed = -1;
    int m_focused = 0;
    MouseDrag m_drag{Qt::Vertical};
};

} // namespace ondrel
