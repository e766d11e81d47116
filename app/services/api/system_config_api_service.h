#pragma once

#include "core/common/task.h"

namespace ondrel::SystemConfigApiService {

/// A text that the service keeps under `key`, such as an agreement's HTML; empty when it has none. It never fails.
Task<QString> getValueByKey(QString key);

} // namespace ondrel::SystemConfigApiService
