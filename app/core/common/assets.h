#pragma once

#include <QString>

namespace ondrel {

/// The resource behind an asset path such as "assets/icons/tab/1_Light.png", or an empty text when there is none.
/// Pictures are drawn as SVG and most serve both themes, so a bitmap ending resolves to ".svg", and a "_Light" name to
/// the plain one unless it has a file of its own.
QString resolveAsset(const QString& path);

} // namespace ondrel
