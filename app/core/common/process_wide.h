#pragma once

#include "core/common/lifetime.h"

#include <functional>
#include <utility>

namespace ondrel {

namespace detail {
void atShutDown(std::function<void()> destroy);
}

/// Holds one object of the process, made on first use on the UI thread. Every `instance()` and every provider is one:
///     ApiClient& ApiClient::instance() { static ProcessWide<ApiClient> one; return one.get(); }
/// Unlike a plain static it ends with `shutDownProcessWide`, while Qt is still there, and can be made again.
template <class T>
class ProcessWide {
public:
    template <class... Arguments>
    T& get(Arguments&&... arguments)
    {
        if (!m_object) {
            m_object = new T(std::forward<Arguments>(arguments)...);
            detail::atShutDown([this] {
                if constexpr (std::is_base_of_v<QObject, T>)
                    deleteNow(m_object);
                else
                    delete m_object;
                m_object = nullptr;
            });
        }
        return *m_object;
    }

private:
    T* m_object = nullptr;
};

/// Destroys every process-wide object, the newest first.
void shutDownProcessWide();

} // namespace ondrel
