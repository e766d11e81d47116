#pragma once

#include "core/common/lifetime.h"

#include <memory>

namespace ondrel {

/// Ends a QObject by `deleteNow`.
struct DeleteNow {
    void operator()(QObject* object) const { deleteNow(object); }
};

/// Sole ownership of a QObject of ours without a parent. A plain `std::unique_ptr` would `delete` it, so that its
/// coroutines would outlive its members.
template <class T>
using Owned = std::unique_ptr<T, DeleteNow>;

template <class T, class... Arguments>
Owned<T> makeOwned(Arguments&&... arguments)
{
    return Owned<T>(new T(std::forward<Arguments>(arguments)...));
}

} // namespace ondrel
