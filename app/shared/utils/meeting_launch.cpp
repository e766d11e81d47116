/*
 * Carries the details of a meeting to the window that shows it and opens that window. `fieldsOf`
 * is the single list of keys behind both the text given to a new window and the extra given to the
 * room page, so a field added there reaches both. `openMeetingWindow` stores a fresh launch id,
 * creates the window and, if any of that throws, pushes the room page in the main window.
 */
#include "shared/utils/meeting_launch.h"

#include "core/common/log.h"
#include "core/network/secure_storage_helper.h"
#include "shared/navigation/router.h"
#include "shared/widgets/window/sub_window.h"

#include <QDateTime>
#include <QJsonDocument>

namespace ondrel {

namespace {

constexpr char roomRoute[] = "/livekit_meeting_room";

/// The keys after "launchId", in the order in which they are written.
QList<std::pair<const char*, QJsonValue>> fieldsOf(const MeetingLaunch& launch)
{
    // An absent value becomes JSON null and its key stays. The token and server address become
    // empty strings instead, which `hasRoom` treats like absent ones.
    const auto optional = [](const std::optional<QString>& text) { return text ? QJsonValue(*text) : QJsonValue(); };
    return {{"roomId", launch.roomId},
            {"token", launch.token.value_or("")},
            {"serverUrl", launch.serverUrl.value_or("")},
            {"isHost", launch.isHost},
            {"displayName", launch.displayName},
            {"hostName", launch.hostName},
            {"hostAvatarUrl", optional(launch.hostAvatarUrl)}};
}

} // namespace

MeetingLaunch MeetingLaunch::fromJson(const Json& argument)
{
    return fromJson(argument, MeetingLaunch{});
}

// Of `defaults`, the two names serve as fallbacks; the other fields are assigned from the argument
// alone.
MeetingLaunch MeetingLaunch::fromJson(const Json& argument, MeetingLaunch defaults)
{
    MeetingLaunch launch = std::move(defaults);
    launch.launchId = argument["launchId"].optText();
    launch.url = argument["url"].optText();
    launch.roomId = argument["roomId"].text();
    launch.token = argument["token"].optText();
    launch.serverUrl = argument["serverUrl"].optText();
    launch.isHost = argument["isHost"].flag();
    launch.displayName = argument["displayName"].text(launch.displayName);
    launch.hostName = argument["hostName"].text(launch.hostName);
    launch.hostAvatarUrl = argument["hostAvatarUrl"].optText();
    return launch;
}

QString MeetingLaunch::toText() const
{
    // QJsonObject sorts its keys, and the launch id stands first.
    const auto value = [](const QJsonValue& each) {
        // QJsonDocument takes only an array or object at its top, so a single value is wrapped and
        // the brackets are cut off again: ["r1"] leaves "r1" with its quotes. Qt thus does the
        // escaping for keys and values alike.
        const QByteArray wrapped = QJsonDocument(QJsonArray{each}).toJson(QJsonDocument::Compact);
        return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
    };
    QStringList members{"\"launchId\":" + value(launchId.value_or(""))};
    for (const auto& [key, each] : fieldsOf(*this))
        members.append(value(QString(key)) + ':' + value(each));
    return '{' + members.join(',') + '}';
}

QJsonObject MeetingLaunch::fallbackExtra() const
{
    QJsonObject extra;
    for (const auto& [key, each] : fieldsOf(*this))
        extra.insert(key, each);
    return extra;
}

Task<> openMeetingWindow(QPointer<QWidget> context, MeetingLaunch launch)
{
    try {
        // `launch` is this coroutine's own copy, so the caller's stays without the id.
        launch.launchId = QString::number(QDateTime::currentMSecsSinceEpoch());
        co_await SecureStorageHelper::write(MeetingLaunch::activeLaunchIdKey, *launch.launchId);
        const QPointer<SubWindow> window = SubWindow::create(launch.toText());
        // Thrown to reach the handler below, so a window that vanished is treated like one that
        // could not be created.
        if (!window)
            throw std::runtime_error("the window closed as it opened");
        window->show();
    } catch (const std::exception& error) {
        debugLog("Failed to open desktop LiveKit multi-window: %1", errorText(error));
        // The stored launch id stays: it names no window, so none can come back with it.
        if (context)
            routerProvider().push(Path(roomRoute), launch.fallbackExtra());
    }
}

} // namespace ondrel
