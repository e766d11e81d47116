#include "core/platform/system_open.h"

#include <QDesktopServices>
#include <QUrl>

namespace ondrel {

QString platformName()
{
    return "linux";
}

bool openWithSystem(const QString& filePath)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}

} // namespace ondrel
