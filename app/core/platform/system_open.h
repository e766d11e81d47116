#pragma once

#include <QString>

namespace ondrel {

/// The name under which the service knows this system.
QString platformName();

/// Hands a local file to the program that the system has for it.
bool openWithSystem(const QString& filePath);

} // namespace ondrel
