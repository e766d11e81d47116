#pragma once

#include "core/common/json.h"

#include <any>

namespace ondrel {

/// What travels with a route and what a closing page answers: nothing, any JSON value, or a typed object.
/// Asking for the wrong type finds nothing.
class Payload {
public:
    Payload() = default;

    template <class T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, Payload>)
    Payload(T&& value)
    {
        if constexpr (std::is_convertible_v<T, QJsonValue>)
            m_value = Json(QJsonValue(std::forward<T>(value)));
        else
            m_value = std::forward<T>(value);
    }

    bool isPresent() const { return m_value.has_value(); }
    Json json() const { return as<Json>().value_or(Json()); }

    template <class T>
    std::optional<T> as() const
    {
        const T* value = std::any_cast<T>(&m_value);
        return value ? std::optional(*value) : std::nullopt;
    }

private:
    std::any m_value;
};

} // namespace ondrel
