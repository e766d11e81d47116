#pragma once

#include "shared/kit/buttons.h"

#include <array>

namespace ondrel {

inline constexpr int mainTabCount = 4;

/// The count on each tab; 0 shows none.
using TabBadges = std::array<State<int>, mainTabCount>;

QString mainTabLabel(int index);

/// Where a tab's badge lies, for a tab centred in `area`.
QRect mainTabBadgeArea(const QRect& area);

/// A tab's icon, label and badge, centred in `area`.
void paintMainTab(QPainter& painter, const QRect& area, int index, bool selected, int badge);

} // namespace ondrel
