/*
 * Paints the folding row of a list section: an arrow for its state, the title, and a count at the
 * right end.
 */
#include "shared/widgets/folder_header.h"

#include "shared/kit/list_view.h"
#include "shared/kit/paint.h"

namespace ondrel {

namespace {

constexpr TextStyle titleStyle{14, colors::text, QFont::DemiBold};

} // namespace

int FolderHeader::height()
{
    return lineHeight(titleStyle) + 20;
}

QString FolderHeader::countText() const
{
    // An empty optional compares less than 1, so `*total` is read only when it is set. 3 of 12
    // gives "3/12", 3 without a total gives "3", and 0 without one gives nothing.
    if (total >= 1)
        return QString("%1/%2").arg(count).arg(*total);
    return count >= 1 ? QString::number(count) : QString();
}

void FolderHeader::paint(QPainter& painter, const RowState& row) const
{
    paintRowBackground(painter, row);
    const QRect inner = row.area.adjusted(10, 0, -16, 0);
    paintIcon(painter, QRect(inner.topLeft(), QSize(20, inner.height())), expanded ? "arrow_drop_down" : "arrow_right",
              colors::secondaryText);
    // The title stops 8 before the count, so a long one does not run into it.
    paintText(painter, inner.adjusted(24, 0, -textWidth(countText(), styles::caption) - 8, 0), title, titleStyle);
    paintText(painter, inner, countText(), styles::caption, Qt::AlignRight);
}

} // namespace ondrel
