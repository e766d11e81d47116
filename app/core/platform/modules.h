#pragma once

#include <QString>

namespace ondrel {

/// The file of one of our modules that are loaded on first use, for the loader. The shipped library's lie beside it. A
/// code patch's come from its folder, each checked against the patch's proved manifest in the open file that the path
/// names; one that fails gives an empty path.
QString modulePath(const QString& name);

/// The code patch whose modules are opened, as the program said at start, with the manifest that it proved; 0 for the
/// shipped library. A patch without a proved manifest opens none.
void setModulePatch(int number, const char* manifest);

} // namespace ondrel
