#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

#include <QPointer>
#include <QWidget>

namespace ondrel {

/// What a meeting window is started with: its launch argument, a JSON object. It holds the media server's token, so
/// it never reaches a log line or another process's arguments.
struct MeetingLaunch {
    /// The secure-store key of the launch id of the meeting window opened last.
    static constexpr char activeLaunchIdKey[] = "active_meeting_window_launch_id";

    /// The opening time in epoch milliseconds as decimal digits; absent in the main window's fallback.
    std::optional<QString> launchId;
    /// The address of a web meeting page; the launch step never writes it.
    std::optional<QString> url;
    QString roomId;
    std::optional<QString> token;
    std::optional<QString> serverUrl;
    bool isHost = false;
    QString displayName = "参会者";
    QString hostName = "主持人";
    std::optional<QString> hostAvatarUrl;

    /// Read as a meeting window's start reads it: each present value in its text form, else those of `defaults`.
    static MeetingLaunch fromJson(const Json& argument, MeetingLaunch defaults);
    static MeetingLaunch fromJson(const Json& argument);
    /// The argument text, "launchId" first, then "roomId", "token", "serverUrl", "isHost", "displayName", "hostName"
    /// and "hostAvatarUrl" (null when absent).
    QString toText() const;
    /// The main window's room page extra: the same keys without "launchId".
    QJsonObject fallbackExtra() const;

    /// A room of the media server, rather than a web meeting page.
    bool hasRoom() const { return !token.value_or("").isEmpty() && !serverUrl.value_or("").isEmpty(); }
};

/// Opens a meeting window for `launch` (its launch id is made here and stored first). When no window can be opened
/// the room page runs in the main window instead, while `context` is still there. It goes on though `context` closes.
Task<> openMeetingWindow(QPointer<QWidget> context, MeetingLaunch launch);

} // namespace ondrel
