#include "core/platform/permission_util.h"

#include <QStringList>

namespace ondrel::PermissionUtil {

namespace {

bool isGranted(QStringView permission)
{
    return !qEnvironmentVariable("ONDREL_DENY").split(',').contains(permission);
}

} // namespace

Task<bool> requestCamera()
{
    co_return isGranted(u"camera");
}

Task<bool> requestMicrophone()
{
    co_return isGranted(u"microphone");
}

Task<bool> requestPhotoLibrary()
{
    co_return isGranted(u"photos");
}

Task<bool> isMacScreenRecordingAllowed()
{
    co_return isGranted(u"screen");
}

Task<> checkAndPromptMacScreenSharePermission()
{
    co_return;
}

} // namespace ondrel::PermissionUtil
