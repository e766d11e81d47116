#pragma once

#include <QString>

namespace ondrel {

/// The file of one of our modules that are loaded on first use, for the loader. The shipped library's lie beside it. A
/// code patch's come from its folder, each checked against the patch's manifest in the open file that the path names;
/// one that fails, or a folder without its manifest, gives an empty path.
QString modulePath(const QString& name);

/// The code patch whose modules are opened, as the program said at start; 0 for the shipped library.
void setModulePatch(int number);

} // namespace ondrel
