/*
 * Keeps one peer connection per member of a group call, all sending the same local stream. `open`
 * has to come first: it starts `capture`, and each connection waits for that before it is made.
 * From there `connectTo` sends an offer and `applyAnswer` takes the reply, while `answer` handles
 * an offer received; candidates that come too early are held until the remote description is set.
 * Members can leave during any wait, so a step keeps the id and a serial number and looks the peer
 * up again afterwards. `release` ends everything and lets nothing new begin.
 */
#include "features/message/pages/calls/group_mesh.h"

#include "core/common/log.h"
#include "services/api/webrtc_api_service.h"
#include "services/calls/call_signal.h"

namespace ondrel {

namespace {

/// Candidates wait for so many members, so many each: a burst from a stranger cannot grow without bound.
constexpr qsizetype heldMembers = 32;
// With 32 members that makes at most 2048 held candidates. Beyond either limit the new candidate
// is dropped and the held ones stay.
constexpr qsizetype heldPerMember = 64;

/// Nobody awaits these: each frame keeps its object until the devices or the pipeline have stopped.
Task<> closeLater(Owned<RtcPeerConnection> connection)
{
    try {
        co_await connection->close();
    } catch (const std::exception& error) {
        debugLog("群通话的连接未能关闭: %1", errorText(error));
    }
    dispose(connection.release());
}

Task<> stopLater(std::shared_ptr<LocalMediaStream> stream)
{
    try {
        co_await stream->stop();
    } catch (const std::exception& error) {
        debugLog("群通话的设备未能关闭: %1", errorText(error));
    }
}

Error deviceFailure(const std::exception& error)
{
    return Error("麦克风或摄像头权限获取失败: " + errorText(error));
}

/// A member left, or the call ended, while one of its steps waited.
class Gone : public Error {
public:
    // Caught apart from other errors, so that a member's leaving ends the step without a log
    // entry.
    Gone() : Error("gone") {}
};

} // namespace

GroupMesh::GroupMesh(QString groupId) : m_groupId(std::move(groupId)) {}

GroupMesh::~GroupMesh()
{
    // After `release` both are already empty. Otherwise the stream and the connections move into
    // tasks that no longer need this object.
    if (m_localStream)
        stopLater(std::move(m_localStream));
    for (const auto& peer : m_peers)
        if (peer->connection)
            closeLater(std::move(peer->connection));
}

void GroupMesh::open(Task<Json> configuration, Json constraints)
{
    // Marks that `open` was called and stays set after the devices are open; until then
    // `connectTo` and `answer` do nothing.
    m_opening = true;
    m_opened = capture(std::move(configuration), std::move(constraints));
}

Task<> GroupMesh::checkDevices(Json constraints)
{
    try {
        co_await LocalMediaStream::checkAvailable(std::move(constraints));
    } catch (const std::exception& error) {
        throw deviceFailure(error);
    }
}

Task<> GroupMesh::capture(Task<Json> configuration, Json constraints)
{
    // Before any device opens: without the elements no connection could be made.
    try {
        co_await RtcPeerConnection::checkElements();
    } catch (const std::exception& error) {
        throw Error("创建 WebRTC 连接失败: " + errorText(error));
    }
    // A failure to get the configuration passes on unchanged, and no device has been opened by
    // then.
    m_rtcConfiguration = co_await configuration;
    std::shared_ptr<LocalMediaStream> stream;
    try {
        stream = co_await LocalMediaStream::getUserMedia(constraints);
    } catch (const std::exception& error) {
        throw deviceFailure(error);
    }
    // `release` found no stream to stop while this one was still opening, so it has to be stopped
    // here.
    if (m_released) {
        // The call ended while the devices were opening: they close again, and nothing more happens.
        co_await stream->stop();
        co_return;
    }
    m_localStream = std::move(stream);
    m_localRenderer.setSource(m_localStream);
    changed.publish();
}

GroupMesh::Peer& GroupMesh::add(const QString& id)
{
    auto peer = std::make_unique<Peer>();
    peer->id = id;
    peer->serial = ++m_lastSerial;
    peer->renderer = new VideoRenderer;
    peer->renderer->setParent(this);
    // The peer has to be in the list before `make` runs, which looks for it by serial. The list
    // holds pointers, so the reference stays valid when the list grows.
    Peer& added = *m_peers.emplace_back(std::move(peer));
    added.made = make(id, added.serial);
    changed.publish();
    return added;
}

Task<> GroupMesh::make(QString id, quint64 serial)
{
    co_await m_opened;
    Owned<RtcPeerConnection> connection = co_await RtcPeerConnection::create(m_rtcConfiguration);
    // The serial tells a member who left and came back from the earlier stay: if 3 was removed and
    // the same id is now 4, the connection made for 3 finds no place and is closed.
    const auto slot = std::ranges::find_if(m_peers, [&](const auto& peer) { return peer->serial == serial; });
    if (slot == m_peers.end() || !m_localStream) {
        closeLater(std::move(connection));
        co_return;
    }
    RtcPeerConnection& made = *connection;
    made.connectionState.listen(this, [this, id](const QString& state) {
        debugLog("群通话与 %1 的连接: %2", id, state);
        if (state == u"connected")
            connected.publish();
    });
    made.iceConnectionState.listen(this, [id](const QString& state) { debugLog("群通话与 %1 的 ICE: %2", id, state); });
    made.signalingState.listen(this, [id](const QString& state) { debugLog("群通话与 %1 的协商: %2", id, state); });
    made.iceCandidate.listen(this, [this, id](const Json& candidate) { sendCandidate(id, candidate); });
    made.speakerFailed.listen(this, [this](const QString& reason) {
        // The flag is shared by all connections, so the failure is told once for the whole call.
        if (!std::exchange(m_toldSpeakerFailure, true))
            speakerFailed.publish(reason);
    });
    made.track.listen(this, [this, serial](const QString&, const std::shared_ptr<MediaStream>& stream) {
        const auto peer = std::ranges::find_if(m_peers, [&](const auto& each) { return each->serial == serial; });
        // A stream may be announced once per track; only its first arrival sets the source and is
        // published.
        if (peer == m_peers.end() || !stream || (*peer)->renderer->source() == stream)
            return;
        (*peer)->renderer->setSource(stream);
        changed.publish();
        trackArrived.publish((*peer)->renderer);
    });
    // The stream is added before `made` completes, so an offer or answer created after that
    // already includes the local tracks.
    made.addStream(m_localStream);
    (*slot)->connection = std::move(connection);
}

GroupMesh::Peer* GroupMesh::find(const QString& id, std::optional<quint64> serial) const
{
    // A peer whose connection is still being made counts as not found. Without a serial, the id
    // alone decides.
    const auto found = std::ranges::find_if(m_peers, [&](const auto& peer) {
        return peer->id == id && (!serial || peer->serial == *serial) && peer->connection;
    });
    return found == m_peers.end() ? nullptr : found->get();
}

Task<> GroupMesh::connectTo(QString id)
{
    // Peers still without a connection count here too, so a second call for the same member sends
    // no second offer.
    if (!m_opening || m_released || std::ranges::any_of(m_peers, [&](const auto& peer) { return peer->id == id; }))
        co_return;
    const Peer& added = add(id);
    const quint64 serial = added.serial;
    // Called anew after each wait rather than kept as a reference, since the peer may have been
    // removed meanwhile; it then throws `Gone` and ends the sequence.
    const auto connection = [&]() -> RtcPeerConnection& {
        Peer* peer = find(id, serial);
        return peer ? *peer->connection : throw Gone();
    };
    try {
        co_await added.made;
        const Json offer = co_await connection().createOffer();
        co_await connection().setLocalDescription(offer);
        co_await WebRtcApiService::groupSendOffer(sdpText(offer), m_groupId, id);
    } catch (const Gone&) {
    } catch (const std::exception& error) {
        debugLog("群通话未能向 %1 提议: %2", id, errorText(error));
    }
}

Task<> GroupMesh::answer(QString id, Json offer)
{
    if (!m_opening || m_released)
        co_return;
    const auto existing = std::ranges::find_if(m_peers, [&](const auto& peer) { return peer->id == id; });
    // A connection made for this offer only answers it: an offer of its own would cross the one received.
    const Peer& peer = existing != m_peers.end() ? **existing : add(id);
    const quint64 serial = peer.serial;
    const auto connection = [&]() -> RtcPeerConnection& {
        Peer* found = find(id, serial);
        return found ? *found->connection : throw Gone();
    };
    try {
        co_await peer.made;
        co_await connection().setRemoteDescription(offer);
        // Candidates can be added only once the remote description is set, so the held ones follow
        // it directly.
        co_await addHeld(id, serial);
        const Json reply = co_await connection().createAnswer();
        co_await connection().setLocalDescription(reply);
        co_await WebRtcApiService::groupSendAnswer(sdpText(reply), m_groupId, id);
    } catch (const Gone&) {
    } catch (const std::exception& error) {
        debugLog("群通话未能应答 %1: %2", id, errorText(error));
    }
}

Task<> GroupMesh::applyAnswer(QString id, Json answer)
{
    Peer* peer = find(id);
    if (!peer)
        co_return;
    try {
        // Copied before the wait, as `peer` may no longer exist after it.
        const quint64 serial = peer->serial;
        co_await peer->connection->setRemoteDescription(answer);
        co_await addHeld(id, serial);
    } catch (const std::exception& error) {
        debugLog("群通话未能接受 %1 的应答: %2", id, errorText(error));
    }
}

Task<> GroupMesh::addCandidate(QString id, Json candidate)
{
    Peer* peer = find(id);
    // Candidates may overtake the offer or the answer they belong to, even before the member has a
    // peer at all.
    if (!peer || !peer->connection->hasRemoteDescription()) {
        if (m_released || (!m_held.contains(id) && m_held.size() >= heldMembers))
            co_return;
        QList<Json>& held = m_held[id];
        if (held.size() < heldPerMember)
            held.append(candidate);
        co_return;
    }
    try {
        co_await peer->connection->addCandidate(candidate);
    } catch (const std::exception& error) {
        debugLog("群通话未能加入 %1 的候选: %2", id, errorText(error));
    }
}

Task<> GroupMesh::addHeld(QString id, quint64 serial)
{
    // Taken out first, so no candidate is added twice. One that fails is logged and the rest still
    // follow; if the member leaves, the rest are dropped.
    const QList<Json> held = m_held.take(id);
    for (const Json& candidate : held) {
        Peer* peer = find(id, serial);
        if (!peer)
            co_return;
        try {
            co_await peer->connection->addCandidate(candidate);
        } catch (const std::exception& error) {
            debugLog("群通话未能加入 %1 的候选: %2", id, errorText(error));
        }
    }
}

void GroupMesh::sendCandidate(const QString& id, const Json& candidate)
{
    // Not awaited: a lost candidate is one of several, and the HTTP layer reports the failure.
    WebRtcApiService::groupSendCandidate(candidateText(candidate), m_groupId, id);
}

void GroupMesh::remove(const QString& id)
{
    m_held.remove(id);
    const auto found = std::ranges::find_if(m_peers, [&](const auto& peer) { return peer->id == id; });
    if (found == m_peers.end())
        return;
    // Out of the list first: steps still waiting for this member then end with `Gone`, and a
    // connection still being made is closed by `make`.
    std::unique_ptr<Peer> peer = std::move(*found);
    m_peers.erase(found);
    if (peer->connection)
        closeLater(std::move(peer->connection));
    peer->renderer->clearSource();
    dispose(peer->renderer);
    changed.publish();
}

// The object has to outlive this task, which uses its members after each wait.
Task<> GroupMesh::release()
{
    // Set before the first wait, so that no peer is added and no candidate held while the media
    // close.
    m_released = true;
    // The devices stop before the connections, so a slow close does not keep them open. The
    // exchange leaves nothing for a second call or the destructor to stop.
    if (std::shared_ptr<LocalMediaStream> stream = std::exchange(m_localStream, nullptr)) {
        try {
            co_await stream->stop();
        } catch (const std::exception& error) {
            debugLog("群通话的设备未能关闭: %1", errorText(error));
        }
    }
    // With the list emptied at once, other steps find no peer while the connections close one by
    // one; a failed close does not hold up the next.
    const std::vector<std::unique_ptr<Peer>> peers = std::exchange(m_peers, {});
    m_held.clear();
    for (const auto& peer : peers) {
        if (!peer->connection)
            continue;
        try {
            co_await peer->connection->close();
        } catch (const std::exception& error) {
            debugLog("群通话的连接未能关闭: %1", errorText(error));
        }
        dispose(peer->connection.release());
    }
    for (const auto& peer : peers) {
        peer->renderer->clearSource();
        dispose(peer->renderer);
    }
    m_localRenderer.clearSource();
    changed.publish();
}

QList<std::pair<QString, VideoRenderer*>> GroupMesh::renderers() const
{
    QList<std::pair<QString, VideoRenderer*>> renderers;
    // In the order of joining, including members whose connection is not made yet, so their cards
    // appear at once.
    for (const auto& peer : m_peers)
        renderers.append({peer->id, peer->renderer});
    return renderers;
}

VideoRenderer* GroupMesh::rendererOf(const QString& id) const
{
    const auto found = std::ranges::find_if(m_peers, [&](const auto& peer) { return peer->id == id; });
    return found == m_peers.end() ? nullptr : (*found)->renderer;
}

} // namespace ondrel
