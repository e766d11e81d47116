/*
 * Scrolls one widget vertically without a frame or background of its own.
 */
#include "shared/kit/scroll_view.h"

#include <QEvent>

namespace ondrel {

ScrollView::ScrollView(QWidget* content)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setWidget(content);
    content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

bool ScrollView::viewportEvent(QEvent* event)
{
    // The size hints come from the content, so the outer layout must ask again once that changes.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::viewportEvent(event);
}

} // namespace ondrel
