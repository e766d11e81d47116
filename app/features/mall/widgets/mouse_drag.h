#pragma once

#include <QPointF>

#include <optional>

namespace ondrel {

/// A press of the mouse that becomes a drag along one axis once it has gone a few pixels, as a finger's would: the
/// mall's grid, carousel, tab row and membership cards follow it.
class MouseDrag {
public:
    explicit MouseDrag(Qt::Orientation axis) : m_axis(axis) {}

    /// `offset` is where the dragged content stands at the press.
    void press(QPointF place, double offset);
    /// Where the content goes now, once the press has become a drag.
    std::optional<double> move(QPointF place);
    /// Whether the press that ends was a drag, and so no tap.
    bool release();

    bool isPressed() const { return m_press.has_value(); }
    bool isDragging() const { return m_dragging; }
    double startOffset() const { return m_startOffset; }

private:
    Qt::Orientation m_axis;
    std::optional<QPointF> m_press;
    double m_startOffset = 0;
    bool m_dragging = false;
};

} // namespace ondrel
