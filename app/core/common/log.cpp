/*
 * Writes lines at info level under the "ondrel" category, where Qt's logging rules can filter
 * them.
 */
#include "core/common/log.h"

#include <QLoggingCategory>

namespace ondrel {

void detail::writeDebugLine(const QString& line, bool framed)
{
    static const QLoggingCategory category("ondrel");
    if (framed)
        qCInfo(category).noquote() << "======" << line << "======";
    else
        qCInfo(category).noquote() << line;
}

} // namespace ondrel
