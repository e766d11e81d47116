#pragma once

#include <QString>

namespace ondrel {

/// The file of one of our modules that are loaded on first use. They lie beside the application library.
QString modulePath(const QString& name);

} // namespace ondrel
