/*
 * Lays out and paints a single tab for whichever bar asks. Label and badge are both placed from
 * the icon's rectangle, so moving the icon moves them along.
 */
#include "shared/widgets/window/main_tabs.h"

#include "shared/kit/paint.h"

namespace ondrel {

namespace {

constexpr int iconSize = 24;

QRect iconArea(const QRect& area)
{
    // In a 64 by 64 area the icon lies at (20, 12), above the middle, which leaves room for the
    // label.
    return {area.x() + (area.width() - iconSize) / 2, area.y() + area.height() / 2 - 20, iconSize, iconSize};
}

} // namespace

QString mainTabLabel(int index)
{
    // The index is not checked: it has to lie from 0 to 3.
    static const QStringList labels{"翎聊", "翎友", "翎圈", "我的"};
    return labels[index];
}

QRect mainTabBadgeArea(const QRect& area)
{
    // QRect's right edge is x + width - 1, so an icon at (20, 12) puts the badge at (38, 8).
    return {iconArea(area).topRight() + QPoint(11 - 16, -4), QSize(16, 16)};
}

void paintMainTab(QPainter& painter, const QRect& area, int index, bool selected, int badge)
{
    constexpr ThemeColor idle = colors::secondaryText.faded(0.8);
    const QRect icon = iconArea(area);
    // Tab 0 uses "1.png" when idle and "11.png" when selected.
    const QString name = QString::number(index + 1).repeated(selected ? 2 : 1);
    paintIcon(painter, icon, "assets/icons/tab/" + name + ".png", selected ? colors::none : idle);

    const TextStyle style{10, idle, selected ? QFont::Bold : QFont::Normal};
    const QRectF label(area.x(), icon.bottom() + 3, area.width(), lineHeight(style));
    painter.setFont(style.font());
    painter.setPen(QPen(selected ? QBrush(accentGradient(label, Qt::Vertical)) : QBrush(idle.get()), 1));
    painter.drawText(label, Qt::AlignCenter, mainTabLabel(index));

    if (badge > 0)
        paintBadge(painter, QRectF(mainTabBadgeArea(area)).topRight(), badgeText(badge));
}

} // namespace ondrel
