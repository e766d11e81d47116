#pragma once

#include "core/media/livekit_client.h"
#include "devserver/media_server.h"
#include "support/test.h"

#include <QPointer>
#include <QTimer>

namespace ondrel::test {

/// Pushes the picture ten times a second, as a camera would, until it goes.
class Camera : public QObject {
public:
    Camera(livekit::VideoSource* source, QImage picture)
    {
        auto* timer = new QTimer(this);
        QObject::connect(timer, &QTimer::timeout, this, [source, picture] { source->push(picture); });
        timer->start(100);
    }
};

inline QImage filled(QSize size, QColor colour, QImage::Format format)
{
    QImage picture(size, format);
    picture.fill(colour);
    return picture;
}

/// "alice" in `room` of the media server, publishing a grey camera that she also watches; all of it belongs to
/// `owner`.
inline QPointer<livekit::Room> publishGreyCamera(QObject* owner, devserver::MediaServer& media, const QString& room)
{
    livekit::Client& client = livekit::Client::instance();
    livekit::VideoSource* source = client.createVideoSource(owner, {64, 48}, false);
    livekit::LocalTrack* track = client.createVideoTrack(owner, "camera", source);
    client.watchLocalVideo(owner, track, {32, 24});
    (new Camera(source, filled({64, 48}, Qt::gray, QImage::Format_RGB32)))->setParent(owner);
    const QPointer<livekit::Room> joined =
        await(client.connect(owner, media.url(), media.token({.identity = "alice", .room = room}), {}));
    await(joined->publishTrack(track, {}));
    return joined;
}

} // namespace ondrel::test
