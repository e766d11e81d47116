/*
 * Answers the requests for a system picture-in-picture window with false and takes the host's
 * calls, for one service and one manager per window. A call passes `receive`, which changes the
 * flag and then runs the restore callback. Making the manager sets the callback and installs the
 * handler; until then `receive` drops what comes.
 */
#include "services/meeting/system_pip_service.h"

#include "core/common/log.h"
#include "core/common/window_scoped.h"

namespace ondrel {

SystemPipService::SystemPipService(QObject&) {}

SystemPipService& SystemPipService::of(QObject& window)
{
    return windowScoped<SystemPipService>(window);
}

Task<bool> SystemPipService::setup(QString, QString, QString)
{
    co_return false;
}

Task<bool> SystemPipService::setEnabled(bool)
{
    co_return false;
}

Task<bool> SystemPipService::stop()
{
    co_return false;
}

void SystemPipService::installHandler()
{
    m_hasHandler = true;
}

void SystemPipService::receive(const QString& method, const QVariant& argument)
{
    if (!m_hasHandler)
        return;
    if (method == u"onRestoreFromSystemPip") {
        debugLog("[SystemPipService] 接收到原生层画中画恢复通知");
        // The flag goes down before the callback runs, so a callback that reads `isInPipMode`
        // already finds false.
        m_isInPipMode.set(false);
        restore();
    } else if (method == u"onPictureInPictureModeChanged") {
        // Only the boolean counts: the text "true" is no answer of the host's.
        const bool active = argument.typeId() == QMetaType::Bool && argument.toBool();
        debugLog("[SystemPipService] 原生层画中画状态变化: %1", active ? "true" : "false");
        m_isInPipMode.set(active);
        if (!active)
            restore();
    }
}

void SystemPipService::restore()
{
    if (m_restore)
        m_restore();
}

LiveKitMeetingPipManager::LiveKitMeetingPipManager(QObject& window)
{
    SystemPipService& bridge = SystemPipService::of(window);
    // The callback given here does nothing and replaces one set earlier for the same window.
    bridge.setRestoreCallback([] {});
    bridge.installHandler();
}

LiveKitMeetingPipManager& LiveKitMeetingPipManager::instance(QObject& window)
{
    return windowScoped<LiveKitMeetingPipManager>(window);
}

void LiveKitMeetingPipManager::dismissPip()
{
    m_isMinimized = false;
}

void LiveKitMeetingPipManager::close()
{
    SystemPipService::stop();
    m_isMinimized = false;
}

} // namespace ondrel
