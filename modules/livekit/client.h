#pragma once

// Private to the module: the classes behind core/media/livekit_client.h.

#include "core/common/clock.h"
#include "core/media/livekit_client.h"
#include "core/platform/memory.h"
#include "ffi.h"

#include <QHash>
#include <QPointer>

#include <functional>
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

/// The event that answers a request. What it hands over (a room, a publication) is undone and dropped when the
/// answer ends unclaimed: its waiter's owner went while the library worked, before or after it answered.
class Answer {
public:
    using Undo = std::function<void(const ffi::proto::FfiEvent& event)>;

    Answer(const ffi::proto::FfiEvent& event, Undo undo) : m_event(event), m_undo(std::move(undo)) {}
    ~Answer();
    Q_DISABLE_COPY_MOVE(Answer)

    const ffi::proto::FfiEvent& event() const { return m_event; }
    /// The waiter has taken what it hands over.
    void claim() { m_undo = nullptr; }

private:
    ffi::proto::FfiEvent m_event;
    Undo m_undo;
};

/// What the answer of a connect or a publish hands over, let go of: the room is left, every handle dropped.
void abandon(const ffi::proto::FfiEvent& event);

/// Leaves a room of the library without waiting, as when its owner has gone.
void leaveRoom(quint64 handle);

/// Sends a request whose answer nobody needs; a failure is only logged.
void sendQuietly(const ffi::proto::FfiRequest& request);

class ClientImpl : public Client {
public:
    ClientImpl();
    ~ClientImpl() override;

    static ClientImpl& get();
    /// The client while it runs, or null once it has been disposed of: for what ends after it.
    static ClientImpl* live();

    Task<Room*> connect(QObject* owner, QString url, QString token, RoomOptions options) override;
    VideoSource* createVideoSource(QObject* owner, QSize size, bool isScreencast) override;
    AudioSource* createAudioSource(QObject* owner, int sampleRate, int channels) override;
    LocalTrack* createVideoTrack(QObject* owner, const QString& name, VideoSource* source) override;
    LocalTrack* createAudioTrack(QObject* owner, const QString& name, AudioSource* source) override;
    VideoFrames* watchLocalVideo(QObject* owner, LocalTrack* track, QSize size) override;
    int openHandles() const override;
    int refusedDrops() const override;

    /// The event with this async id, which the library sends once the request is done. `undo` takes it if nobody
    /// claims it; `held` is memory that the library reads until then, kept whether or not anybody still waits.
    Task<std::shared_ptr<Answer>> callback(quint64 asyncId, Answer::Undo undo = abandon, QByteArray held = {});

    /// Frames of a stream go to `sink` on the library's threads until `removeSink`.
    void addSink(quint64 stream, std::shared_ptr<StreamSink> sink);
    void removeSink(quint64 stream);

    void forgetRoom(quint64 handle);

private:
    /// On the library's threads.
    void receive(std::shared_ptr<ffi::proto::FfiEvent> event);
    /// On the UI thread.
    void handle(const ffi::proto::FfiEvent& event);

    struct Pending {
        Completer<std::shared_ptr<Answer>> done;
        Answer::Undo undo;
        QByteArray held;
    };

    QHash<quint64, Pending> m_pending;
    QHash<quint64, QPointer<RoomImpl>> m_rooms;
    std::mutex m_sinksGuard;
    std::map<quint64, std::shared_ptr<StreamSink>> m_sinks;
    /// Once the last room has gone and the library has let its connections go on its threads, the memory that it
    /// freed there goes back to the system: the heaps that its threads free into keep the pages.
    Timer m_giveBack{[] { releaseFreedMemory(); }};
};

/// The async id of a callback event, or 0 for the events that come unasked.
quint64 asyncIdOf(const ffi::proto::FfiEvent& event);

/// Throws the library's error text of a callback, when it has one.
void throwIfFailed(const std::string& error);

QString text(const std::string& utf8);

} // namespace ondrel::livekit
