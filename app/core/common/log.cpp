#include "core/common/log.h"

#include <QLoggingCategory>

namespace ondrel {

void detail::writeDebugLine(const QString& line)
{
    static const QLoggingCategory category("ondrel");
    qCInfo(category).noquote() << "======" << line << "======";
}

} // namespace ondrel
