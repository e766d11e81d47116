#pragma once

// Private to the module: the classes behind core/media/livekit_client.h.

#include "core/media/livekit_client.h"
#include "ffi.h"

#include <QHash>
#include <QPointer>

#include <map>
#include <mutex>

namespace ondrel::livekit {

class RoomImpl;

/// What runs on the library's threads for one video or audio stream. `take` is called for each of its events.
class StreamSink {
public:
    virtual ~StreamSink() = default;
    virtual void take(const ffi::proto::FfiEvent& event) = 0;
};

class ClientImpl : public Client {
public:
    ClientImpl();
    ~ClientImpl() override;

    static ClientImpl& get();

    Task<Room*> connect(QObject* owner, QString url, QString token, RoomOptions options) override;
    VideoSource* createVideoSource(QObject* owner, QSize size, bool isScreencast) override;
    AudioSource* createAudioSource(QObject* owner, int sampleRate, int channels) override;
    LocalTrack* createVideoTrack(QObject* owner, const QString& name, VideoSource* source) override;
    LocalTrack* createAudioTrack(QObject* owner, const QString& name, AudioSource* source) override;
    VideoFrames* watchLocalVideo(QObject* owner, LocalTrack* track, QSize size) override;
    int openHandles() const override;

    /// The event with this async id, which the library sends once the request is done.
    Task<std::shared_ptr<ffi::proto::FfiEvent>> callback(quint64 asyncId);

    /// Frames of a stream go to `sink` on the library's threads until `removeSink`.
    void addSink(quint64 stream, std::shared_ptr<StreamSink> sink);
    void removeSink(quint64 stream);

    void forgetRoom(quint64 handle);

private:
    /// On the library's threads.
    void receive(std::shared_ptr<ffi::proto::FfiEvent> event);
    /// On the UI thread.
    void handle(const ffi::proto::FfiEvent& event);

    QHash<quint64, Completer<std::shared_ptr<ffi::proto::FfiEvent>>> m_pending;
    QHash<quint64, QPointer<RoomImpl>> m_rooms;
    std::mutex m_sinksGuard;
    std::map<quint64, std::shared_ptr<StreamSink>> m_sinks;
};

/// The async id of a callback event, or 0 for the events that come unasked.
quint64 asyncIdOf(const ffi::proto::FfiEvent& event);

/// Throws the library's error text of a callback, when it has one.
void throwIfFailed(const std::string& error);

QString text(const std::string& utf8);

} // namespace ondrel::livekit
