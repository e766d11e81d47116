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

/// A QObject that ends its coroutines and subscriptions before its own destructors run, for a member or a local that
/// coroutines bind to and that nothing ends first: `EndsFirst<QNetworkAccessManager> client;`.
template <class T>
class EndsFirst : public T {
public:
    using T::T;
    ~EndsFirst() override { endLife(this); }
    Q_DISABLE_COPY_MOVE(EndsFirst)
};

} // namespace ondrel
