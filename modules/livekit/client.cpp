/*
 * Joins the application to the LiveKit library: requests go out through ffi, and events come back
 * to receive on the library's threads. Stream events go from there straight to their sink, while
 * room events and answers are queued to the UI thread, where handle passes them to a room or to
 * the request waiting under their async id. Handles in an event that nobody takes have to be
 * dropped. The client's constructor starts the library and its destructor stops it, so one client
 * lives at a time.
 */
#include "client.h"

#include "core/common/log.h"
#include "local_media.h"
#include "remote_media.h"
#include "room.h"

#include <QCoreApplication>

namespace ondrel::livekit {

namespace {

ClientImpl* current = nullptr;

} // namespace

// A new kind of request that is awaited through callback needs its case here: with 0 its waiter
// would never be found.
quint64 asyncIdOf(const ffi::proto::FfiEvent& event)
{
    using Case = ffi::proto::FfiEvent::MessageCase;
    switch (event.message_case()) {
    case Case::kConnect: return event.connect().async_id();
    case Case::kDisconnect: return event.disconnect().async_id();
    case Case::kPublishTrack: return event.publish_track().async_id();
    case Case::kUnpublishTrack: return event.unpublish_track().async_id();
    case Case::kPublishData: return event.publish_data().async_id();
    default: return 0;
    }
}

void throwIfFailed(const std::string& error)
{
    if (!error.empty())
        throw Error(text(error));
}

QString text(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// Runs the undo unless claim has cleared it, so a waiter that ends early or throws gives back what
// it was handed.
Answer::~Answer()
{
    if (m_undo)
        m_undo(m_event);
}

void abandon(const ffi::proto::FfiEvent& event)
{
    if (event.has_connect() && event.connect().has_result()) {
        // Joined, so the others see it until it leaves; the library holds the room until it may tell its events.
        const ConnectedRoom gone(event.connect().result());
        // `gone` holds the room until this block ends, so both requests still name an existing
        // handle.
        ffi::proto::FfiRequest ready;
        ready.mutable_ready_for_room_event()->set_room_handle(gone.room.id());
        sendQuietly(ready);
        leaveRoom(gone.room.id());
    }
    if (event.has_publish_track() && event.publish_track().has_publication())
        ffi::Handle(event.publish_track().publication().handle());
}

void leaveRoom(quint64 handle)
{
    ffi::proto::FfiRequest request;
    request.mutable_disconnect()->set_room_handle(handle);
    request.mutable_disconnect()->set_reason(ffi::proto::CLIENT_INITIATED);
    sendQuietly(request);
}

void sendQuietly(const ffi::proto::FfiRequest& request)
{
    if (!ffi::running())
        return;
    // Errors must not leave this function: it also runs from the destructor of Answer, through
    // abandon, where a throw would end the program.
    try {
        ffi::request(request);
    } catch (const Error& error) {
        debugLog("[LiveKit] %1", error.message());
    }
}

ClientImpl::ClientImpl()
{
    ffi::start([](std::shared_ptr<ffi::proto::FfiEvent> event) {
        // `current` changes only while the library is stopped.
        if (current)
            current->receive(std::move(event));
    });
    current = this;
}

// The order matters: rooms end while requests can still be sent, then the library stops, and then
// what its threads use is let go. The rooms are moved out first, so that a forgetRoom call cannot
// change the hash under the loop.
ClientImpl::~ClientImpl()
{
    // Rooms still open are left before the library stops; their owners still hold them, and end them later.
    for (const auto& room : std::exchange(m_rooms, {}))
        if (room)
            room->end();
    ffi::dispose();
    current = nullptr;
    // Only now is the library done with what it was given to read.
    m_pending.clear();
    const std::scoped_lock lock(m_sinksGuard);
    m_sinks.clear();
}

ClientImpl& ClientImpl::get()
{
    // The cast is unchecked, so the instance must be a ClientImpl.
    return static_cast<ClientImpl&>(Client::instance());
}

ClientImpl* ClientImpl::live()
{
    return current;
}

void ClientImpl::receive(std::shared_ptr<ffi::proto::FfiEvent> event)
{
    using Case = ffi::proto::FfiEvent::MessageCase;
    quint64 stream = 0;
    switch (event->message_case()) {
    case Case::kVideoStreamEvent: stream = event->video_stream_event().stream_handle(); break;
    case Case::kAudioStreamEvent: stream = event->audio_stream_event().stream_handle(); break;
    case Case::kCaptureAudioFrame: AudioSourceImpl::captured(event->capture_audio_frame().async_id()); return;
    case Case::kPanic: qCritical("[LiveKit] %s", event->panic().message().c_str()); return;
    default: break;
    }
    if (stream) {
        // The sink is copied under the lock but used outside it: a slow take does not hold up
        // other streams, and a removeSink meanwhile cannot destroy the sink at work.
        std::shared_ptr<StreamSink> sink;
        {
            const std::scoped_lock lock(m_sinksGuard);
            if (const auto found = m_sinks.find(stream); found != m_sinks.end())
                sink = found->second;
        }
        // A frame can come when its stream has no sink, as just after removeSink. The temporary
        // handle then takes its buffer and drops it.
        if (sink)
            sink->take(*event);
        else if (event->video_stream_event().has_frame_received())
            ffi::Handle(event->video_stream_event().frame_received().buffer().handle());
        else if (event->audio_stream_event().has_frame_received())
            ffi::Handle(event->audio_stream_event().frame_received().frame().handle());
        return;
    }
    QMetaObject::invokeMethod(this, [this, event = std::move(event)] { handle(*event); }, Qt::QueuedConnection);
}

void ClientImpl::handle(const ffi::proto::FfiEvent& event)
{
    if (event.has_logs()) {
        // Levels count up from error, so this keeps errors and warnings.
        for (const auto& record : event.logs().records())
            if (record.level() <= ffi::proto::LOG_WARN)
                debugLog("[LiveKit] %1", text(record.message()));
        return;
    }
    if (event.has_room_event()) {
        const auto& roomEvent = event.room_event();
        // Null both for a room that was forgotten and for one already deleted, as the hash holds
        // guarded pointers.
        if (const auto room = m_rooms.value(roomEvent.room_handle()))
            room->take(roomEvent);
        else
            RoomImpl::dropHandlesOf(roomEvent);
        return;
    }
    const quint64 id = asyncIdOf(event);
    if (const auto waiting = m_pending.find(id); id && waiting != m_pending.end()) {
        // Taken out of the hash before completing: a waiter that resumes at once may send another
        // request, and the insert would make the iterator invalid. The memory in `held` lives
        // until this block ends.
        const Pending pending = std::move(*waiting);
        m_pending.erase(waiting);
        pending.done.complete(std::make_shared<Answer>(event, pending.undo));
        return;
    }
    // Nobody asked, as for a room that was left without waiting.
    abandon(event);
}

// Call it on the UI thread straight after the request. The answer is queued to that thread, so it
// cannot be handled before the entry is in place.
Task<std::shared_ptr<Answer>> ClientImpl::callback(quint64 asyncId, Answer::Undo undo, QByteArray held)
{
    const Completer<std::shared_ptr<Answer>> done;
    m_pending.insert(asyncId, {done, std::move(undo), std::move(held)});
    return done.task();
}

void ClientImpl::addSink(quint64 stream, std::shared_ptr<StreamSink> sink)
{
    const std::scoped_lock lock(m_sinksGuard);
    m_sinks[stream] = std::move(sink);
}

// A take already running on a library thread may go on after this returns, since receive holds its
// own reference.
void ClientImpl::removeSink(quint64 stream)
{
    // Declared before the lock and so destroyed after it: a sink that ends here does so with the
    // mutex free.
    std::shared_ptr<StreamSink> gone;
    const std::scoped_lock lock(m_sinksGuard);
    if (const auto found = m_sinks.find(stream); found != m_sinks.end()) {
        gone = std::move(found->second);
        m_sinks.erase(found);
    }
}

void ClientImpl::forgetRoom(quint64 handle)
{
    m_rooms.remove(handle);
    if (m_rooms.isEmpty())
        m_giveBack.once(5s);
}

Task<Room*> ClientImpl::connect(QObject* owner, QString url, QString token, RoomOptions options)
{
    ffi::proto::FfiRequest request;
    auto& connecting = *request.mutable_connect();
    connecting.set_url(url.toStdString());
    connecting.set_token(token.toStdString());
    auto& settings = *connecting.mutable_options();
    settings.set_auto_subscribe(options.autoSubscribe);
    settings.set_adaptive_stream(options.adaptiveStream);
    settings.set_dynacast(options.dynacast);
    settings.set_connect_timeout_ms(quint64(options.connectTimeout.count()));
    const auto answer = co_await callback(ffi::request(request).connect().async_id());
    // Refers into the event that `answer` owns, so it is valid only as long as `answer` is.
    const auto& connected = answer->event().connect();
    if (connected.has_error())
        throw Error(text(connected.error()));
    // From here the new room owns the handles; unclaimed, the end of `answer` would leave the room
    // just joined.
    answer->claim();
    auto* room = new RoomImpl(ConnectedRoom(connected.result()), owner);
    // Listed before it starts, so that handle finds the room for its first events.
    m_rooms.insert(room->handle(), room);
    room->start();
    co_return room;
}

VideoSource* ClientImpl::createVideoSource(QObject* owner, QSize size, bool isScreencast)
{
    return new VideoSourceImpl(size, isScreencast, owner);
}

AudioSource* ClientImpl::createAudioSource(QObject* owner, int sampleRate, int channels)
{
    return new AudioSourceImpl(sampleRate, channels, owner);
}

LocalTrack* ClientImpl::createVideoTrack(QObject* owner, const QString& name, VideoSource* source)
{
    // The source must come from this client's createVideoSource, as the cast checks nothing.
    return new LocalTrackImpl(name, static_cast<VideoSourceImpl*>(source)->handle(), TrackKind::Video, owner);
}

LocalTrack* ClientImpl::createAudioTrack(QObject* owner, const QString& name, AudioSource* source)
{
    return new LocalTrackImpl(name, static_cast<AudioSourceImpl*>(source)->handle(), TrackKind::Audio, owner);
}

VideoFrames* ClientImpl::watchLocalVideo(QObject* owner, LocalTrack* track, QSize size)
{
    return watchStream(owner, videoStreamOf(static_cast<LocalTrackImpl*>(track)->handle()), size);
}

int ClientImpl::openHandles() const
{
    return ffi::Handle::open();
}

int ClientImpl::refusedDrops() const
{
    return ffi::Handle::refused();
}

} // namespace ondrel::livekit

// The constructor makes the new client the current one, so an earlier client must be destroyed
// before this is called again.
extern "C" Q_DECL_EXPORT ondrel::livekit::Client* ondrelCreateLiveKitClient()
{
    return new ondrel::livekit::ClientImpl();
}
