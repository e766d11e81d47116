#pragma once

#include <QString>

#include <type_traits>

namespace ondrel {

namespace detail {
QFunctionPointer moduleFunction(const QString& name, const char* entry, QString* problem);
} // namespace detail

/// The file of one of our modules that are loaded on first use, for the loader. The shipped library's lie beside it. A
/// code patch's come from its folder, each checked against the patch's proved manifest in the open file that the path
/// names; one that fails gives an empty path.
QString modulePath(const QString& name);

/// The code patch whose modules are opened, as the program said at start, with the manifest that it proved; 0 for the
/// shipped library. A patch without a proved manifest opens none.
void setModulePatch(int number, const char* manifest);

/// The function `entry` of the module `name` (as `modulePath` takes it), which is opened when it is not yet. Null when
/// the module or the entry is missing: the debug log says which and why, and so does `problem` when it is given.
template <class Function>
    requires std::is_function_v<Function>
Function* moduleEntry(const QString& name, const char* entry, QString* problem = nullptr)
{
    return reinterpret_cast<Function*>(detail::moduleFunction(name, entry, problem));
}

} // namespace ondrel
