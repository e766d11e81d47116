#pragma once

#include "shared/navigation/router.h"

#include <QSize>

namespace ondrel {

/// Whether the window is wide enough for the desktop layout; the window sets it.
State<bool>& desktopLayoutProvider();

/// How screens open and close other screens, in either layout.
namespace ResponsiveUtil {

inline constexpr int desktopWidth = 720;
/// On the desktop a page's body is centred and at most this wide.
inline constexpr int desktopBodyWidth = 420;

bool isDesktop();

/// Narrow: through the app router. Desktop: a profile as a pop-over (at the global `QPoint` in `extra`, if any), a few
/// routes as a dialog of `dialogSize`, and the rest as a page in the pane that holds `context`. Finishes with the
/// page's result.
Task<Payload> push(QWidget* context, const Path& route, const Payload& extra = {}, QSize dialogSize = {420, 560});

/// Closes the page, dialog or drawer that holds `context`; on a pane's first page it clears that pane's selection.
void pop(QWidget* context, const Payload& result = {});

Task<Payload> showUserProfilePopover(const Path& route, std::optional<QPoint> globalPosition);
/// The pop-over's top left corner in a window of this size, given the pointer in the window's coordinates.
QPoint popoverPosition(QSize room, std::optional<QPoint> pointer);

} // namespace ResponsiveUtil

/// Shows what `build` makes for the present layout, and makes it anew whenever the window crosses the threshold.
class Responsive : public QWidget {
public:
    explicit Responsive(std::function<QWidget*(bool desktop)> build);
};

} // namespace ondrel
