/*
 * Base for grids whose tiles are painted, not widgets. A subclass passes columns and spacing, sets
 * the tile count whenever its data changes, and supplies names, painting and reactions by tile
 * number, counted from 0 along the rows.
 */
#pragma once

#include "shared/kit/painted_parts.h"

#include <QAbstractScrollArea>

namespace ondrel {

/// A scrolling grid of painted square tiles, with a margin of 12 around it.
class TileGrid : public QAbstractScrollArea, public PaintedParts {
public:
    QList<PaintedPart> paintedParts() const override;

protected:
    TileGrid(int columns, int spacing);

    void setTileCount(int count);
    QRect tileArea(int tile) const;

    virtual QString tileName(int tile) const = 0;
    virtual void paintTile(QPainter& painter, int tile, const QRect& area) = 0;
    virtual void tileTapped(int tile) = 0;
    virtual void tileLongPressed(int) {}

    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The pitch depends on the width, so a resize changes the scroll range too.
    void resizeEvent(QResizeEvent*) override { measure(); }
    void mousePressEvent(QMouseEvent* event) override;
    // Qt sends this in place of the second press, so two quick clicks count as two taps.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// From one tile to the next.
    double pitch() const;
    /// -1 where there is none.
    int tileAt(QPoint place) const;
    // First tile and the one past the last.
    std::pair<int, int> tilesWithin(const QRect& area) const;
    void measure();
    void mark(int& marked, int tile);
    void moveFocusTo(int tile);

    int m_columns;
    int m_spacing;
    int m_count = 0;
    int m_hovered = -1;
    int m_pressed = -1;
    int m_focused = 0;
};

} // namespace ondrel
