#pragma once

#include "core/common/state.h"
#include "core/common/task.h"

#include <QPointF>
#include <QVariant>

#include <functional>

namespace ondrel {

/// The bridge to a system picture-in-picture window on the channel "com.ondrel.chat/app_retain". This desktop has no
/// such window, so the requests answer false without sending anything; what the host could tell still has its
/// handler, and each window has its own flag and restore callback.
class SystemPipService : public QObject {
public:
    explicit SystemPipService(QObject& window);

    static SystemPipService& of(QObject& window);

    static Task<bool> setup(QString hostName, QString roomId, QString title);
    static Task<bool> setEnabled(bool enabled);
    static Task<bool> stop();

    /// True while the room would be shown in the system's picture-in-picture window.
    const State<bool>& isInPipMode() const { return m_isInPipMode; }

    void setRestoreCallback(std::function<void()> callback) { m_restore = std::move(callback); }

    /// Puts the handler for the host's calls in place; only the first time counts.
    void installHandler();
    bool hasHandler() const { return m_hasHandler; }

    /// A call from the host on the channel. No host makes one on this desktop: tests stand in for it. Nothing happens
    /// before the handler is installed.
    void receive(const QString& method, const QVariant& argument = {});

private:
    void restore();

    State<bool> m_isInPipMode{false};
    std::function<void()> m_restore;
    bool m_hasHandler = false;
};

/// The floating state of a window's LiveKit room. Making it installs the handler of the host's calls.
class LiveKitMeetingPipManager : public QObject {
public:
    explicit LiveKitMeetingPipManager(QObject& window);

    static LiveKitMeetingPipManager& instance(QObject& window);

    bool isMinimized() const { return m_isMinimized; }
    /// The card's place in logical pixels.
    QPointF position() const { return m_position; }

    void dismissPip();
    /// Also stops the system's picture-in-picture window.
    void close();

private:
    bool m_isMinimized = false;
    QPointF m_position{20, 120};
};

} // namespace ondrel
