#pragma once

#include <QPoint>

#include <functional>

class QWidget;

namespace ondrel {

/// Calls `handler` with the place in the widget when the button is held still on it, on a right click, and for the menu
/// key. The release that ends a hold reaches the widget as one far outside of it, so it is no click.
void onLongPress(QWidget* widget, std::function<void(QPoint)> handler);

} // namespace ondrel
