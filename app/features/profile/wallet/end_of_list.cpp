/*
 * Measures and draws the closing row of a list: one centred caption line with 32 px to spare.
 */
#include "features/profile/wallet/end_of_list.h"

#include "shared/kit/paint.h"

namespace ondrel {

int EndOfList::height()
{
    return lineHeight(styles::caption) + 32;
}

void EndOfList::paint(QPainter& painter, const QRect& area, ThemeColor color)
{
    paintText(painter, area, text, styles::caption.in(color), Qt::AlignCenter);
}

} // namespace ondrel
