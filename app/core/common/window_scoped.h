#pragma once

#include <QObject>

namespace ondrel {

/// The one `T` of a window: made on first use as a child of `window` (given to its constructor), it ends with the
/// window. A meeting window keeps its own service, flags and holders this way, as the main window keeps its own.
template <class T>
T& windowScoped(QObject& window)
{
    for (QObject* child : window.children())
        if (auto* found = dynamic_cast<T*>(child))
            return *found;
    auto* made = new T(window);
    made->setParent(&window);
    return *made;
}

} // namespace ondrel
