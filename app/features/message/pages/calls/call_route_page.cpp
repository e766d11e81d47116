#include "features/message/pages/calls/call_route_page.h"

#include "shared/navigation/navigator.h"
#include "shared/widgets/calls/call_pip_manager.h"

#include <QKeyEvent>

namespace ondrel {

void CallRoutePage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
        return QWidget::keyPressEvent(event);
    // Back minimises; the overlay then takes this page away.
    if (CallPipManager::instance().isActive())
        CallPipManager::instance().minimize();
    else
        Navigator::close(this);
}

void CallRoutePage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::BackButton && CallPipManager::instance().isActive())
        CallPipManager::instance().minimize();
    // Nothing reaches the page's layer, whose edge swipe would pop it.
    event->accept();
}

} // namespace ondrel
