#pragma once

#include <QColor>
#include <QString>

namespace ondrel {

/// One of the meeting's eight name colours (blue, green, orange, purple, teal, red, indigo, amber); one name always
/// gets the same one, in every run.
QColor meetingNameColour(const QString& name);

} // namespace ondrel
