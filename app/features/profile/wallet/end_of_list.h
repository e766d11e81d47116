#pragma once

#include "shared/kit/painted_parts.h"
#include "shared/theme/theme.h"

class QPainter;

namespace ondrel {

/// The last row of a paged list that has no more pages: "没有更多数据".
struct EndOfList {
    static constexpr char text[] = "没有更多数据";

    static int height();
    static void paint(QPainter& painter, const QRect& area, ThemeColor color = colors::hint);
    static QList<PaintedPart> parts(const QRect& area) { return {{text, area}}; }
};

} // namespace ondrel
