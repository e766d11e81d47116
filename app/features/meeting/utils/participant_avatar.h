#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QPainter;
class QRectF;
class QWidget;

namespace ondrel {

/// A 40 x 40 circle: the picture when the address is http or https and it loads, else the initial.
QWidget* buildCircleAvatar(const std::optional<QString>& avatarUrl, const QColor& colour, const QString& name);
/// A 40 x 40 circle of the colour at 20 % with the name's first character, upper-cased, in the colour ("?" when empty).
QWidget* buildInitialsAvatar(const QColor& colour, const QString& name);

/// The same for painted lists; `host` is the widget being painted. `fill` replaces the circle's tint of the colour.
void paintCircleAvatar(QPainter& painter, const QRectF& rect, const std::optional<QString>& avatarUrl,
                       const QColor& colour, const QString& name, QWidget* host,
                       const std::optional<QColor>& fill = std::nullopt);
void paintInitialsAvatar(QPainter& painter, const QRectF& rect, const QColor& colour, const QString& name,
                         const std::optional<QColor>& fill = std::nullopt);

/// The colour of a name in the meeting window: one of eight, always the same for one name.
QColor participantNameColour(const QString& name);

} // namespace ondrel
