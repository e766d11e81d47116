#pragma once

#include <QString>

namespace ondrel {

/// "Linux (model)", or "Linux Device" when the machine does not tell its model.
QString deviceBrand();

} // namespace ondrel
