#pragma once

#include <QRect>
#include <QString>

class QPainter;
class QWidget;

namespace ondrel {

/// The box of a badge: "official" and "lianghao" are `size` high; "vip", "svip" and "zhizunvip" are animations of
/// 30 x 30 whatever `size` is; any other type is empty.
QSize userBadgeSize(const QString& type, int size);
/// `host` is as for `paintImage`.
void paintUserBadge(QPainter& painter, const QRect& rect, const QString& type, QWidget* host, bool animate = true);

/// A user level as a row of crowns, suns, moons and stars.
QSize userLevelSize(int level);
void paintUserLevel(QPainter& painter, QPoint topLeft, int level);

} // namespace ondrel
