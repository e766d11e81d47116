#pragma once

#include <QPoint>

#include <functional>

class QWidget;

namespace ondrel {

/// Calls `handler` with the place in the widget when the button is held still on it, on a right click, and for the menu
/// key. The release that ends a hold reaches the widget as one far outside of it, so it is no click.
void onLongPress(QWidget* widget, std::function<void(QPoint)> handler);

/// Tells a click from a double click, so `onTap` comes a moment after the release. A drag is neither.
void onTapOrDoubleTap(QWidget* widget, std::function<void()> onTap, std::function<void(QPoint)> onDoubleTap);

} // namespace ondrel
