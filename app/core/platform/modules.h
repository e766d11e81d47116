#pragma once

#include <QString>

namespace ondrel {

/// The file of one of our modules that are loaded on first use. They lie beside the application library; in a code
/// patch, one that fails its check gives an empty path.
QString modulePath(const QString& name);

} // namespace ondrel
