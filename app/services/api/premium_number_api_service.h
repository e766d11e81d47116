#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

/// The premium numbers that the mall hands out.
namespace ondrel::PremiumNumberApiService {

/// The premium number of an account (kind 0): the reply's "data" object, else the reply; none when the reply is no
/// object. The id goes into the path as one segment. A failure is thrown without a toast: a missing number is no news.
Task<std::optional<Json>> getUserBeautiful(QString userId);

} // namespace ondrel::PremiumNumberApiService
