/*
 * Keeps the state of one joined room and turns the library's events about it into ours. `take` has
 * `apply` bring the participants, publications and handles up to date and only then publishes the
 * event, so listeners see the new state. Requests go the other way: the coroutines send one, wait
 * for its answer through the client and then record the result. `settle` decides which remote
 * video the server should send, from the frames that watch it and the caller's wish. Once `m_left`
 * is set, the room publishes nothing more to the server, and `end` lets go of its handles.
 */
#include "room.h"

#include "core/common/log.h"
#include "local_media.h"
#include "remote_media.h"

namespace ondrel::livekit {

namespace {

namespace proto = ffi::proto;
using Kind = RoomEvent::Kind;

/// The library's enums are in the same order as ours.
template <class Ours>
Ours from(int value, Ours last)
{
    // A negative value or one past `last` becomes the enumerator of value zero, so callers must
    // pass the final enumerator of our type. An enumerator added behind it is not let through
    // until the callers name it.
    return value >= 0 && value <= int(last) ? Ours(value) : Ours{};
}

Publication publicationOf(const proto::TrackPublicationInfo& info)
{
    // The values go in by position, so they must follow the order of `Publication`'s fields.
    return {text(info.sid()),
            text(info.name()),
            from(info.kind(), TrackKind::Video),
            from(info.source(), TrackSource::ScreenShareAudio),
            info.muted(),
            !info.remote(),
            QSize(int(info.width()), int(info.height()))};
}

/// The quality stays at its default until the server reports the link: nobody's network reads bad unheard.
Participant participantOf(const proto::ParticipantInfo& info)
{
    return {.sid = text(info.sid()),
            .identity = text(info.identity()),
            .name = text(info.name()),
            .metadata = text(info.metadata())};
}

RemoteEntry remoteOf(const proto::OwnedParticipant& participant)
{
    // Takes ownership of the handle in the message. Calling this twice for one message would drop
    // the same handle twice.
    return {participantOf(participant.info()), ffi::Handle(participant.handle()), {}, {}};
}

void addPublication(RemoteEntry& entry, const proto::OwnedTrackPublication& publication)
{
    const Publication told = publicationOf(publication.info());
    // Nothing here looks for a duplicate: a sid that is already listed would appear twice in the
    // list, while the map would keep only the later handle. The event path therefore asks
    // `publicationIn` first.
    entry.info.publications.append(told);
    entry.publications[told.sid] = ffi::Handle(publication.handle());
}

Publication* publicationIn(Participant& participant, const QString& sid)
{
    // The pointer leads into the list itself, so a write through it changes the room's state, and
    // it must not be kept across an append or a removal.
    for (Publication& publication : participant.publications)
        if (publication.sid == sid)
            return &publication;
    return nullptr;
}

void removePublication(Participant& participant, const QString& sid)
{
    participant.publications.removeIf([&](const Publication& publication) { return publication.sid == sid; });
}

QByteArray payloadOf(const proto::OwnedBuffer& buffer)
{
    // The bytes belong to the library's buffer, which goes when `held` does. The returned array is
    // a copy made before that; a null pointer gives an empty array.
    const ffi::Handle held(buffer.handle());
    const auto* bytes = reinterpret_cast<const char*>(quintptr(buffer.data().data_ptr()));
    return bytes ? QByteArray(bytes, qsizetype(buffer.data().data_len())) : QByteArray();
}

} // namespace

ConnectedRoom::ConnectedRoom(const proto::ConnectCallback::Result& result)
    : room(result.room().handle()),
      name(text(result.room().info().name())),
      local(result.local_participant().handle()),
      localInfo(participantOf(result.local_participant().info()))
{
    // The handles in the result become ours here, so one result may build only one room. Tracks
    // are not part of it: `tracks` starts empty and fills as subscriptions are told.
    for (const auto& each : result.participants()) {
        RemoteEntry entry = remoteOf(each.participant());
        for (const auto& publication : each.publications())
            addPublication(entry, publication);
        remotes.push_back(std::move(entry));
    }
}

RoomImpl::RoomImpl(ConnectedRoom state, QObject* owner) : m_state(std::move(state))
{
    setParent(owner);
}

RoomImpl::~RoomImpl()
{
    leave();
}

void RoomImpl::leave()
{
    // Makes leaving happen once, whether it comes from `end`, the destructor or both. `disconnect`
    // sets the same flag, so destroying the room after it sends no second request.
    if (std::exchange(m_left, true))
        return;
    if (ClientImpl* client = ClientImpl::live())
        client->forgetRoom(handle());
    // After the library has been disposed of, the handle is no longer live and there is nothing
    // left to leave.
    if (m_state.room.isLive())
        leaveRoom(handle());
}

void RoomImpl::end()
{
    // Must come before the handles are let go, because leaving still needs the room's own.
    leave();
    m_connectionState = ConnectionState::Disconnected;
    m_localPublications.clear();
    // Only the handles go. The participants and their `info` stay, so `remoteParticipants` still
    // answers afterwards, and `settle` returns early because it finds no publication handle.
    for (RemoteEntry& entry : m_state.remotes) {
        entry.handle = {};
        entry.publications.clear();
        entry.tracks.clear();
    }
    m_state.local = {};
    m_state.room = {};
}

void RoomImpl::start()
{
    proto::FfiRequest request;
    request.mutable_ready_for_room_event()->set_room_handle(handle());
    ffi::request(request);
    // Publications that were there before we joined bring no event of their own, so they are
    // settled here: video that nobody watches yet is paused.
    for (const RemoteEntry& entry : m_state.remotes)
        for (const Publication& publication : entry.info.publications)
            settle(publication.sid);
}

QList<Participant> RoomImpl::remoteParticipants() const
{
    QList<Participant> all;
    all.reserve(qsizetype(m_state.remotes.size()));
    for (const RemoteEntry& entry : m_state.remotes)
        all.append(entry.info);
    return all;
}

RemoteEntry* RoomImpl::remote(const QString& identity)
{
    // The result points into `m_state.remotes` and holds only until an entry is added or removed.
    const auto found =
        std::ranges::find(m_state.remotes, identity, [](const RemoteEntry& entry) { return entry.info.identity; });
    return found == m_state.remotes.end() ? nullptr : &*found;
}

Participant* RoomImpl::participant(const QString& identity)
{
    // Our own identity is looked up too, so mute, name, metadata and quality changes update
    // `localInfo` by the same path as the others.
    if (identity == m_state.localInfo.identity)
        return &m_state.localInfo;
    RemoteEntry* entry = remote(identity);
    return entry ? &entry->info : nullptr;
}

const ffi::Handle* RoomImpl::remoteTrack(const QString& sid) const
{
    for (const RemoteEntry& entry : m_state.remotes)
        if (const auto found = entry.tracks.find(sid); found != entry.tracks.end())
            return &found->second;
    return nullptr;
}

void RoomImpl::dropHandlesOf(const proto::RoomEvent& event)
{
    using Case = proto::RoomEvent::MessageCase;
    // Each temporary takes the handle and drops it at the end of its statement. A kind of event
    // that brings a handle needs a case here or in `apply`, or the handle stays held in the
    // library. A part that is absent from the message reads as id 0, which `Handle` ignores.
    switch (event.message_case()) {
    case Case::kParticipantConnected: ffi::Handle(event.participant_connected().info().handle()); break;
    case Case::kTrackPublished: ffi::Handle(event.track_published().publication().handle()); break;
    case Case::kTrackSubscribed: ffi::Handle(event.track_subscribed().track().handle()); break;
    case Case::kDataPacketReceived: ffi::Handle(event.data_packet_received().user().data().handle()); break;
    case Case::kByteStreamOpened: ffi::Handle(event.byte_stream_opened().reader().handle()); break;
    case Case::kTextStreamOpened: ffi::Handle(event.text_stream_opened().reader().handle()); break;
    case Case::kDataTrackPublished: ffi::Handle(event.data_track_published().track().handle()); break;
    default: break;
    }
}

void RoomImpl::take(const proto::RoomEvent& event)
{
    RoomEvent told{};
    if (apply(event, told))
        events.publish(told);
}

bool RoomImpl::apply(const proto::RoomEvent& event, RoomEvent& told)
{
    using Case = proto::RoomEvent::MessageCase;
    // Each case updates the state, fills `told` and returns whether to publish it. Handles that
    // come with an event are taken over even when its participant is unknown, so that they are
    // dropped and not left behind.
    switch (event.message_case()) {
    case Case::kParticipantConnected: {
        RemoteEntry entry = remoteOf(event.participant_connected().info());
        told = {Kind::ParticipantConnected, entry.info.identity};
        // For an identity that is already present, the old entry stays and the new one drops its
        // handle when this case ends. The event is told either way.
        if (!remote(entry.info.identity))
            m_state.remotes.push_back(std::move(entry));
        return true;
    }
    case Case::kParticipantDisconnected: {
        const auto& gone = event.participant_disconnected();
        told = {Kind::ParticipantDisconnected, text(gone.participant_identity())};
        told.reason = from(gone.disconnect_reason(), DisconnectReason::AgentError);
        // The entry takes its publication and track handles with it.
        std::erase_if(m_state.remotes, [&](const RemoteEntry& entry) { return entry.info.identity == told.identity; });
        return true;
    }
    case Case::kTrackPublished: {
        const auto& published = event.track_published();
        told = {Kind::TrackPublished, text(published.participant_identity()),
                text(published.publication().info().sid())};
        told.source = from(published.publication().info().source(), TrackSource::ScreenShareAudio);
        // The publication is kept only for a known participant who does not have it yet; otherwise
        // the other branch drops its handle at once.
        if (RemoteEntry* entry = remote(told.identity); entry && !publicationIn(entry->info, told.trackSid))
            addPublication(*entry, published.publication());
        else
            ffi::Handle(published.publication().handle());
        settle(told.trackSid);
        return true;
    }
    case Case::kTrackUnpublished: {
        const auto& unpublished = event.track_unpublished();
        told = {Kind::TrackUnpublished, text(unpublished.participant_identity()), text(unpublished.publication_sid())};
        if (RemoteEntry* entry = remote(told.identity)) {
            // The source is read before the removal below, because the pointer leads into the list
            // that is about to change.
            if (const Publication* publication = publicationIn(entry->info, told.trackSid))
                told.source = publication->source;
            removePublication(entry->info, told.trackSid);
            entry->publications.erase(told.trackSid);
            entry->tracks.erase(told.trackSid);
        }
        // What was remembered under this sid goes too, so a later publication with the same sid
        // starts with no watchers and no earlier wish.
        m_watchers.erase(told.trackSid);
        m_wanted.erase(told.trackSid);
        m_received.erase(told.trackSid);
        return true;
    }
    case Case::kTrackSubscribed: {
        const auto& subscribed = event.track_subscribed();
        told = {Kind::TrackSubscribed, text(subscribed.participant_identity()), text(subscribed.track().info().sid())};
        // Owned before the participant is looked up: if there is none, the track is dropped when
        // this case ends.
        ffi::Handle track(subscribed.track().handle());
        if (RemoteEntry* entry = remote(told.identity)) {
            if (Publication* publication = publicationIn(entry->info, told.trackSid)) {
                publication->subscribed = true;
                told.source = publication->source;
            }
            entry->tracks[told.trackSid] = std::move(track);
        }
        // A subscription starts out received, whatever was asked before it.
        m_received.erase(told.trackSid);
        settle(told.trackSid);
        return true;
    }
    case Case::kTrackUnsubscribed: {
        const auto& unsubscribed = event.track_unsubscribed();
        told = {Kind::TrackUnsubscribed, text(unsubscribed.participant_identity()), text(unsubscribed.track_sid())};
        if (RemoteEntry* entry = remote(told.identity)) {
            if (Publication* publication = publicationIn(entry->info, told.trackSid)) {
                publication->subscribed = false;
                told.source = publication->source;
            }
            // Only the track goes. The publication, its handle and the caller's wish stay, because
            // the track is still published and may be subscribed to again.
            entry->tracks.erase(told.trackSid);
        }
        return true;
    }
    case Case::kTrackMuted:
    case Case::kTrackUnmuted: {
        // Both kinds share this body, and the message itself tells which one arrived.
        const bool muted = event.has_track_muted();
        told = muted ? RoomEvent{Kind::TrackMuted, text(event.track_muted().participant_identity()),
                                 text(event.track_muted().track_sid())}
                     : RoomEvent{Kind::TrackUnmuted, text(event.track_unmuted().participant_identity()),
                                 text(event.track_unmuted().track_sid())};
        if (Participant* someone = participant(told.identity))
            if (Publication* publication = publicationIn(*someone, told.trackSid)) {
                publication->muted = muted;
                told.source = publication->source;
            }
        return true;
    }
    case Case::kLocalTrackPublished: {
        told = {Kind::LocalTrackPublished, m_state.localInfo.identity, text(event.local_track_published().track_sid())};
        const Publication* publication = publicationIn(m_state.localInfo, told.trackSid);
        // This event can overtake the answer that `publishTrack` is waiting for. The publication
        // is not listed then and its source is unknown, so the sid is noted and `publishTrack`
        // tells the event once it has recorded the publication.
        if (!publication) {
            m_publishedEarly.append(told.trackSid);
            return false;
        }
        told.source = publication->source;
        return true;
    }
    case Case::kLocalTrackUnpublished: {
        told = {Kind::LocalTrackUnpublished, m_state.localInfo.identity,
                text(event.local_track_unpublished().publication_sid())};
        if (const Publication* publication = publicationIn(m_state.localInfo, told.trackSid))
            told.source = publication->source;
        // `unpublishTrack` removes the same entries after its answer. Whichever comes second finds
        // nothing to remove, which does no harm.
        removePublication(m_state.localInfo, told.trackSid);
        m_localPublications.erase(told.trackSid);
        return true;
    }
    case Case::kDataPacketReceived: {
        const auto& packet = event.data_packet_received();
        // Packets without a user part are not told to listeners, and they bring no buffer to drop.
        if (!packet.has_user())
            return false;
        told = {Kind::DataReceived, text(packet.participant_identity())};
        told.data = payloadOf(packet.user().data());
        told.topic = text(packet.user().topic());
        return true;
    }
    case Case::kConnectionQualityChanged: {
        const auto& change = event.connection_quality_changed();
        told = {Kind::ConnectionQualityChanged, text(change.participant_identity())};
        told.quality = from(change.quality(), ConnectionQuality::Lost);
        if (Participant* someone = participant(told.identity))
            someone->quality = told.quality;
        return true;
    }
    case Case::kConnectionStateChanged:
        told = {Kind::ConnectionStateChanged};
        told.state = m_connectionState = from(event.connection_state_changed().state(), ConnectionState::Reconnecting);
        return true;
    case Case::kReconnecting:
        told = {Kind::Reconnecting};
        m_connectionState = ConnectionState::Reconnecting;
        return true;
    case Case::kReconnected:
        told = {Kind::Reconnected};
        m_connectionState = ConnectionState::Connected;
        return true;
    case Case::kDisconnected:
        told = {Kind::Disconnected};
        told.reason = from(event.disconnected().reason(), DisconnectReason::AgentError);
        // Only the state changes here; the handles stay until `end` or the destructor.
        told.state = m_connectionState = ConnectionState::Disconnected;
        return true;
    case Case::kParticipantNameChanged: {
        const auto& change = event.participant_name_changed();
        told = {Kind::ParticipantNameChanged, text(change.participant_identity())};
        told.text = text(change.name());
        if (Participant* someone = participant(told.identity))
            someone->name = told.text;
        return true;
    }
    case Case::kParticipantMetadataChanged: {
        const auto& change = event.participant_metadata_changed();
        told = {Kind::ParticipantMetadataChanged, text(change.participant_identity())};
        told.text = text(change.metadata());
        if (Participant* someone = participant(told.identity))
            someone->metadata = told.text;
        return true;
    }
    case Case::kActiveSpeakersChanged:
        told = {Kind::ActiveSpeakersChanged};
        for (const auto& identity : event.active_speakers_changed().participant_identities())
            told.speakers.append(text(identity));
        return true;
    // Streams and data tracks are not told to listeners, but the handles that come with them still
    // have to be dropped.
    default: dropHandlesOf(event); return false;
    }
}

Task<> RoomImpl::disconnect()
{
    if (m_left)
        co_return;
    // Set before the wait, so a second call returns at once, without waiting for the first to
    // finish, and the destructor sends nothing. Nothing of the room is touched after the wait.
    m_left = true;
    ClientImpl::get().forgetRoom(handle());
    m_connectionState = ConnectionState::Disconnected;
    proto::FfiRequest request;
    request.mutable_disconnect()->set_room_handle(handle());
    request.mutable_disconnect()->set_reason(proto::CLIENT_INITIATED);
    co_await ClientImpl::get().callback(ffi::request(request).disconnect().async_id());
}

Task<> RoomImpl::publishData(QByteArray data, QStringList identities, QString topic)
{
    if (m_left)
        throw Error("not connected");
    proto::FfiRequest request;
    auto& publishing = *request.mutable_publish_data();
    publishing.set_local_participant_handle(m_state.local.id());
    // The request carries only an address, so `data` must not be changed or freed from here until
    // the answer. Moving a QByteArray hands over its buffer without copying it, so the address
    // stays right when `data` moves into the callback below.
    publishing.set_data_ptr(quint64(reinterpret_cast<quintptr>(data.constData())));
    publishing.set_data_len(quint64(data.size()));
    publishing.set_reliable(true);
    for (const QString& identity : std::as_const(identities))
        publishing.add_destination_identities(identity.toStdString());
    if (!topic.isEmpty())
        publishing.set_topic(topic.toStdString());
    // The library reads `data` until it answers, even when this room has gone by then.
    const quint64 id = ffi::request(request).publish_data().async_id();
    const auto answer = co_await ClientImpl::get().callback(id, abandon, std::move(data));
    throwIfFailed(answer->event().publish_data().error());
}

Task<QString> RoomImpl::publishTrack(LocalTrack* track, PublishOptions options)
{
    if (m_left)
        throw Error("not connected");
    proto::FfiRequest request;
    auto& publishing = *request.mutable_publish_track();
    publishing.set_local_participant_handle(m_state.local.id());
    publishing.set_track_handle(static_cast<LocalTrackImpl*>(track)->handle());
    auto& settings = *publishing.mutable_options();
    // Ours and the library's enumerators must keep the same numbers: these casts check nothing,
    // unlike `from` on the way in.
    settings.set_source(proto::TrackSource(options.source));
    settings.set_video_codec(proto::VideoCodec(options.codec));
    settings.set_simulcast(options.simulcast);
    settings.set_dtx(options.dtx);
    settings.set_red(options.red);
    // With neither limit given, the encoding stays out of the request altogether, which is not the
    // same as sending zeros.
    if (options.maxBitrate || options.maxFramerate > 0) {
        settings.mutable_video_encoding()->set_max_bitrate(options.maxBitrate);
        settings.mutable_video_encoding()->set_max_framerate(options.maxFramerate);
    }
    // The callback below can run after the room is gone, so it must not rely on `this`.
    const QPointer<RoomImpl> room(this);
    const auto answer = co_await ClientImpl::get().callback(
        ffi::request(request).publish_track().async_id(), [room](const proto::FfiEvent& event) {
            // The track went while it was being published: the others stop receiving it.
            if (room && event.publish_track().has_publication())
                room->unpublish(text(event.publish_track().publication().info().sid()));
            abandon(event);
        });
    const auto& published = answer->event().publish_track();
    if (published.has_error())
        throw Error(text(published.error()));
    // The handle is taken over only after this and only on success; the error has been thrown by
    // now.
    answer->claim();
    Publication publication = publicationOf(published.publication().info());
    publication.subscribed = true;
    m_localPublications[publication.sid] = ffi::Handle(published.publication().handle());
    m_state.localInfo.publications.append(publication);
    static_cast<LocalTrackImpl*>(track)->setSid(publication.sid);
    // The sid is here when `apply` saw the event before this answer, so the event that it held
    // back is told now. If the event is still to come, `apply` finds the publication and tells it
    // itself, so listeners hear of it once in either order.
    if (m_publishedEarly.removeAll(publication.sid) > 0) {
        RoomEvent told{Kind::LocalTrackPublished, m_state.localInfo.identity, publication.sid, publication.source};
        events.publish(told);
    }
    co_return publication.sid;
}

Task<> RoomImpl::unpublishTrack(QString sid)
{
    if (m_left)
        co_return;
    const auto answer =
        co_await ClientImpl::get().callback(ffi::request(unpublishing(sid)).unpublish_track().async_id());
    // Thrown before the lists change, so a publication that the library failed to withdraw stays
    // listed.
    throwIfFailed(answer->event().unpublish_track().error());
    removePublication(m_state.localInfo, sid);
    m_localPublications.erase(sid);
}

void RoomImpl::unpublish(const QString& sid)
{
    // Serves a publication whose `publishTrack` is no longer waiting: nobody is left to tell the
    // event held back for this sid, so it is forgotten. The request is sent without waiting for
    // its answer.
    m_publishedEarly.removeAll(sid);
    if (!m_left)
        sendQuietly(unpublishing(sid));
}

proto::FfiRequest RoomImpl::unpublishing(const QString& sid) const
{
    proto::FfiRequest request;
    auto& unpublishing = *request.mutable_unpublish_track();
    unpublishing.set_local_participant_handle(m_state.local.id());
    unpublishing.set_track_sid(sid.toStdString());
    unpublishing.set_stop_on_unpublish(true);
    return request;
}

const ffi::Handle* RoomImpl::remotePublication(const QString& sid) const
{
    for (const RemoteEntry& entry : m_state.remotes)
        if (const auto found = entry.publications.find(sid); found != entry.publications.end())
            return &found->second;
    return nullptr;
}

void RoomImpl::setPublicationEnabled(const QString& sid, bool enabled)
{
    // Remembered even when the sid is not known yet; `settle` reads it when the track is published
    // or subscribed to.
    m_wanted[sid] = enabled;
    settle(sid);
}

void RoomImpl::settle(const QString& sid)
{
    // Compares what should be received with what the library was last told and sends only the
    // difference, so it may be called after any change. Audio, unknown sids and handles from
    // before a dispose are left alone.
    const ffi::Handle* handle = remotePublication(sid);
    const Publication* publication = nullptr;
    for (RemoteEntry& entry : m_state.remotes)
        if (!publication)
            publication = publicationIn(entry.info, sid);
    if (!handle || !handle->isLive() || !publication || publication->kind != TrackKind::Video)
        return;
    // As a browser's adaptive stream does: a picture that nobody shows is not sent, so not decoded either.
    QList<QPointer<VideoFramesImpl>>& watchers = m_watchers[sid];
    // A `QPointer` turns null when its frames are destroyed, so this clears out watchers that have
    // gone.
    watchers.removeAll(nullptr);
    // Starts invalid, at -1x-1, and grows in each direction separately: watchers of 320x180 and
    // 200x400 ask for 320x400. If no watcher gives a size, it stays empty and no size is sent.
    QSize largest;
    for (const QPointer<VideoFramesImpl>& frames : std::as_const(watchers))
        largest = largest.expandedTo(frames->size());
    // `try_emplace` keeps a wish that `setPublicationEnabled` stored and otherwise enters true, so
    // a watched picture is sent unless someone has refused it.
    const bool enabled = !watchers.isEmpty() && m_wanted.try_emplace(sid, true).first->second;
    Received& received = m_received[sid];
    const bool toggled = received.enabled != enabled;
    received.enabled = enabled;
    // While paused, the last size is kept. If a 320x180 watcher goes and another of that size
    // comes, only the switch is sent here, and the confirmation repeats the size.
    const bool resized = enabled && !largest.isEmpty() && received.size != largest;
    if (resized)
        received.size = largest;
    if (!toggled && !resized)
        return;
    tellReceived(*handle, received, toggled, resized);
    // The library sends each change to the server on a task of its own, and two close together may arrive in either
    // order: a tile shown at once after its track came would stay paused. Said again once changes rest, the last
    // word is the one that counts.
    m_unconfirmed.insert(sid);
    // The sids gather in a set, so one that changes several times before this fires is confirmed
    // once.
    m_confirm.once(500ms);
}

void RoomImpl::tellReceived(const ffi::Handle& publication, const Received& received, bool enabled, bool size)
{
    // The two flags choose what to tell; the values come from `received`. A size is left out while
    // the publication is paused and goes along when it is enabled again.
    if (enabled) {
        proto::FfiRequest request;
        request.mutable_enable_remote_track_publication()->set_track_publication_handle(publication.id());
        request.mutable_enable_remote_track_publication()->set_enabled(received.enabled);
        sendQuietly(request);
    }
    if (size && received.enabled && !received.size.isEmpty()) {
        proto::FfiRequest request;
        auto& dimension = *request.mutable_update_remote_track_publication_dimension();
        dimension.set_track_publication_handle(publication.id());
        dimension.set_width(quint32(received.size.width()));
        dimension.set_height(quint32(received.size.height()));
        sendQuietly(request);
    }
}

void RoomImpl::confirmReceived()
{
    // The set is emptied first, and the values are read now, not when the change was made: a
    // picture paused and then resumed before this runs is confirmed as enabled. A sid unpublished
    // in the meantime has no handle any more and is skipped.
    for (const QString& sid : std::exchange(m_unconfirmed, {}))
        if (const ffi::Handle* handle = remotePublication(sid); handle && handle->isLive())
            if (const auto found = m_received.find(sid); found != m_received.end())
                tellReceived(*handle, found->second, true, true);
}

void RoomImpl::setTrackEnabled(const QString& sid, bool enabled)
{
    // Acts on the subscribed track, not on its publication, and remembers nothing: without a
    // subscription the call has no effect, and a later one does not pick it up.
    if (const ffi::Handle* track = remoteTrack(sid)) {
        proto::FfiRequest request;
        request.mutable_enable_remote_track()->set_track_handle(track->id());
        request.mutable_enable_remote_track()->set_enabled(enabled);
        ffi::request(request);
    }
}

VideoFrames* RoomImpl::watchVideo(QObject* owner, const QString& sid, QSize size)
{
    const ffi::Handle* track = remoteTrack(sid);
    // There is nothing to watch before the subscription has been told, so callers must expect
    // null.
    if (!track)
        return nullptr;
    auto* frames = new VideoFramesImpl(videoStreamOf(track->id()), size, owner);
    m_watchers[sid].append(frames);
    // The frames belong to `owner` and may outlive the room, hence the guarded pointer.
    frames->onResized = [room = QPointer(this), sid] {
        if (room)
            room->settle(sid);
    };
    // Its pointer among the watchers is null by now.
    QObject::connect(frames, &QObject::destroyed, this, [this, sid] { settle(sid); });
    // Comes after the frames are among the watchers: the first watcher of a paused publication is
    // what switches it on.
    settle(sid);
    return frames;
}

RemoteAudio* RoomImpl::playAudio(QObject* owner, const QString& sid)
{
    const ffi::Handle* track = remoteTrack(sid);
    // Null without a subscription, as with `watchVideo`; the playback belongs to `owner`, not to
    // the room.
    return track ? RemoteAudioImpl::play(owner, track->id()) : nullptr;
}

} // namespace ondrel::livekit
