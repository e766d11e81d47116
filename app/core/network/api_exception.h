#pragma once

#include "core/common/error.h"

#include <optional>

namespace ondrel {

/// The message of a call whose connection was refused or broke off.
inline constexpr char connectionFailure[] = "网络连接异常，请检查网络设置";

/// A failed call to the service.
class ApiException : public Error {
public:
    explicit ApiException(const QString& message = "网络请求失败", std::optional<int> code = {})
        : Error(message), m_code(code)
    {}

    /// The envelope's code, when the server answered with one.
    std::optional<int> code() const { return m_code; }

private:
    std::optional<int> m_code;
};

} // namespace ondrel
