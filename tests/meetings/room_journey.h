#pragma once

#include "core/network/secure_storage_helper.h"
#include "features/meeting/widgets/meeting_video_view.h"
#include "meetings/meeting_window_support.h"
#include "shared/kit/layout.h"
#include "shared/utils/meeting_launch.h"
#include "support/meeting_room.h"
#include "support/pictures.h"
#include "support/room_page_driver.h"

namespace ondrel::test {

/// Journeys through meeting windows: `me` creates or joins through the entry page, and further windows of this
/// process stand for other clients, each with a token of its own account as the meeting service gives it.
class RoomJourney : public MeetingEntry {
protected:
    /// `me`'s meeting from the entry page, once its window has joined.
    SubWindow* createMeeting(QSize size = wideWindow)
    {
        openEntry(size);
        return startMeeting();
    }

    /// `createMeeting` from the entry page that shows already.
    SubWindow* startMeeting()
    {
        click("创建会议");
        click("确认创建");
        SubWindow* window = meetingWindow();
        if (!window || !eventually([&] { return serviceOf(window).isConnected(); }))
            return nullptr;
        roomId = serviceOf(window).room()->name();
        return window;
    }

    /// `me` in the meeting of another user, joined through the entry page, once its window has joined.
    SubWindow* joinMeeting()
    {
        roomId = runningMeeting();
        openEntry();
        fill("请输入会议号", roomId);
        click("立即加入");
        SubWindow* window = meetingWindow();
        if (!window || !eventually([&] { return serviceOf(window).isConnected(); }))
            return nullptr;
        return window;
    }

    /// Another client of `user` in the meeting: a window started without a launch id, as one brought back would be.
    QPointer<SubWindow> openAs(devserver::UserId user)
    {
        devserver::MediaServer& media = server.state<devserver::MediaServer>();
        const QString identity = devserver::MeetingBook::identityOf(user);
        const QString name = server.accounts().at(user).nickName();
        MeetingLaunch launch;
        launch.roomId = roomId;
        launch.token = media.token({.identity = identity,
                                    .name = name,
                                    .metadata = Json(QJsonObject{{"role", "member"}, {"nickname", name}}).encode(),
                                    .room = roomId});
        launch.serverUrl = media.url();
        launch.displayName = name;
        return SubWindow::create(launch.toText().replace(R"("launchId":"",)", ""));
    }

    /// `openAs`, once that client has joined; null when it never does.
    QPointer<SubWindow> joinedAs(devserver::UserId user)
    {
        QPointer<SubWindow> window = openAs(user);
        if (!window || !eventually([&] { return window && serviceOf(window).isConnected(); }))
            return nullptr;
        return window;
    }

    /// Without a meeting window: a tap on `button`, once the room has opened in the main window.
    [[nodiscard]] bool opensTheRoomHere(const QString& button)
    {
        click(button);
        return eventually([&] { return location() == "/livekit_meeting_room"; });
    }

    /// Back from the main window's room, once the entry page shows again.
    [[nodiscard]] bool goesBackToTheEntry()
    {
        press(Qt::Key_Escape);
        return eventually([&] { return location() == "/ondrel_meeting"; });
    }

    static LiveKitService& serviceOf(SubWindow* window) { return liveKitServiceProvider(*window); }

    /// The publication of the participant's camera in the window's room; empty without one.
    static QString cameraIn(SubWindow* window, const QString& identity)
    {
        for (const livekit::Participant& remote : serviceOf(window).room()->remoteParticipants())
            if (const livekit::Publication* camera = remote.publication(livekit::TrackSource::Camera);
                remote.identity == identity && camera)
                return camera->sid;
        return {};
    }

    /// What the window shows of the participant's camera, sampled; null while it shows none.
    static QImage seenOf(SubWindow* window, const QString& identity)
    {
        const QString sid = cameraIn(window, identity);
        for (const MeetingVideoView* view : descendantsOf<MeetingVideoView>(window))
            if (!sid.isEmpty() && view->key() == sid && view->isVisible() && view->hasFrame())
                return sampledPicture(view->frame());
        return {};
    }

    static std::optional<QString> storedLaunchId()
    {
        return SecureStorageHelper::readNow(MeetingLaunch::activeLaunchIdKey);
    }

    bool publishes(devserver::UserId user, const QString& source)
    {
        return test::publishes(server.state<devserver::MediaServer>(), roomId, devserver::MeetingBook::identityOf(user),
                               source);
    }

    QString roomId;
};

} // namespace ondrel::test
