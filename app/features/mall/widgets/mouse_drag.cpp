/*
 * Turns a press and the moves after it into a content offset along one axis, giving no offset
 * until the pointer has gone 6 pixels.
 */
#include "features/mall/widgets/mouse_drag.h"

#include <cmath>

namespace ondrel {

namespace {

constexpr double threshold = 6;

} // namespace

void MouseDrag::press(QPointF place, double offset)
{
    m_press = place;
    m_startOffset = offset;
    m_dragging = false;
}

std::optional<double> MouseDrag::move(QPointF place)
{
    if (!m_press)
        return std::nullopt;
    const QPointF moved = place - *m_press;
    const double along = m_axis == Qt::Horizontal ? moved.x() : moved.y();
    // Latches: once past the threshold, moving back towards the press still drags.
    m_dragging = m_dragging || std::abs(along) >= threshold;
    return m_dragging ? std::optional(m_startOffset - along) : std::nullopt;
}

bool MouseDrag::release()
{
    m_press.reset();
    return std::exchange(m_dragging, false);
}

} // namespace ondrel
