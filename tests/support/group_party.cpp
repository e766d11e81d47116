/*
 * Plays one member of a group call, driven by the frames that its `CallParty` receives. A timer
 * walks the new frames, and `handle` turns each signal of this group into an offer, an answer, a
 * remote description or a candidate. What belongs to one other member is kept in `m_peers`. `host`
 * or `join` must come first: signals read before the devices are open are dropped and not looked
 * at again.
 */
#include "support/group_party.h"

#include "core/common/owned.h"
#include "core/media/webrtc.h"
#include "services/calls/ice_servers.h"
#include "support/test.h"

namespace ondrel::test {

// An entry can exist before its connection does, when a candidate comes early; `connection` is
// null until `connectTo` has finished.
struct GroupParty::Peer {
    Owned<RtcPeerConnection> connection;
    std::shared_ptr<MediaStream> received;
    QList<Json> held;
};

GroupParty::GroupParty(devserver::Server& server, UserId user, qint64 groupId)
    : m_party(server, user), m_groupId(groupId)
{
    m_poll.every(5ms);
}

GroupParty::~GroupParty()
{
    for (auto& [user, peer] : m_peers)
        if (peer->connection)
            await(peer->connection->close());
    if (m_stream)
        await(m_stream->stop());
}

void GroupParty::openDevices()
{
    // Awaited before the service hears of this member, because `handle` ignores signals while
    // there is no stream.
    m_stream = await(LocalMediaStream::getUserMedia(
        Json(QJsonObject{{"audio", true}, {"video", QJsonObject{{"facingMode", "user"}}}})));
}

void GroupParty::host()
{
    openDevices();
    m_party.beat(Path("/webrtc/group/heartbeat").with("groupId", QString::number(m_groupId)));
    // This one is awaited, so the service has answered a heartbeat by the time `host` returns.
    m_party.post(Path("/webrtc/group/heartbeat").with("groupId", QString::number(m_groupId)));
}

void GroupParty::join()
{
    openDevices();
    // The join goes before the heartbeats, since heartbeats without a join are how a host enters.
    m_party.post(Path("/webrtc/group/join").with("groupId", QString::number(m_groupId)));
    m_party.beat(Path("/webrtc/group/heartbeat").with("groupId", QString::number(m_groupId)));
}

// Tells only the service: the connections and the capture last until the destructor.
void GroupParty::quit()
{
    m_party.stopHeartbeats();
    m_party.post(Path("/webrtc/group/quit").with("groupId", QString::number(m_groupId)));
}

void GroupParty::setCamera(bool on)
{
    m_stream->setVideoEnabled(on);
    // The message names both devices, so the microphone is reported as on each time.
    m_party.post(Path("/webrtc/group/device"),
                 QJsonObject{{"groupId", QString::number(m_groupId)}, {"isCamera", on}, {"isMicroPhone", true}});
}

int GroupParty::framesFrom(UserId user) const
{
    const auto found = m_peers.find(user);
    // 0 for a member that is unknown or has sent no stream yet.
    return found != m_peers.end() && found->second->received ? found->second->received->framesDecoded() : 0;
}

void GroupParty::poll()
{
    const QList<Json>& frames = m_party.frames();
    // `m_read` stays between calls, so a frame is looked at once, and those of other kinds or
    // groups are counted as read too.
    for (; m_read < frames.size(); ++m_read)
        if (const std::optional<CallSignal> signal = CallSignal::groupOf(frames[m_read]);
            signal && signal->groupId() == QString::number(m_groupId))
            handle(*signal);
}

// Makes the entry on first use. Entries are not removed while the party lives, so a reference to
// one may be kept across a `co_await` and in the track listener.
GroupParty::Peer& GroupParty::peerOf(UserId user)
{
    std::unique_ptr<Peer>& slot = m_peers[user];
    if (!slot)
        slot = std::make_unique<Peer>();
    return *slot;
}

Task<> GroupParty::handle(CallSignal signal)
{
    const UserId from = signal.senderId.toLongLong();
    // After `keepTo` this drops everything from the others, their candidates included.
    if (!m_stream || from == id() || (m_only && from != *m_only))
        co_return;
    // 207 is answered with an offer and 208 with an answer; 209 brings the answer to an offer of
    // ours, and 210 a candidate.
    if (signal.type == 207)
        co_await offer(from);
    else if (signal.type == 208)
        co_await answer(from, sdpOf(signal.content()).value());
    else if (signal.type == 209 && peerOf(from).connection) {
        co_await peerOf(from).connection->setRemoteDescription(sdpOf(signal.content()).value());
        co_await addHeld(from);
    } else if (signal.type == 210) {
        Peer& peer = peerOf(from);
        const Json candidate = candidateOf(signal.content()).value();
        // A connection takes candidates only once it has its remote description. Until then they
        // wait in `held`, also while `connectTo` is still making the connection.
        if (peer.connection && peer.connection->hasRemoteDescription())
            co_await peer.connection->addCandidate(candidate);
        else
            peer.held.append(candidate);
    }
}

Task<> GroupParty::connectTo(UserId user)
{
    Peer& peer = peerOf(user);
    if (peer.connection)
        co_return;
    Owned<RtcPeerConnection> connection = co_await RtcPeerConnection::create(IceServers::configuration({}));
    connection->iceCandidate.listen(this, [this, user](const Json& candidate) {
        relay("/webrtc/group/candidate", user, "candidate", candidateText(candidate));
    });
    connection->track.listen(
        this, [&peer](const QString&, const std::shared_ptr<MediaStream>& stream) { peer.received = stream; });
    // Added before `offer` or `answer` describes the connection, so that the description covers
    // the capture.
    connection->addStream(m_stream);
    peer.connection = std::move(connection);
}

Task<> GroupParty::offer(UserId user)
{
    co_await connectTo(user);
    RtcPeerConnection& connection = *peerOf(user).connection;
    const Json description = co_await connection.createOffer();
    co_await connection.setLocalDescription(description);
    relay("/webrtc/group/offer", user, "offer", sdpText(description));
}

Task<> GroupParty::answer(UserId user, Json offer)
{
    co_await connectTo(user);
    RtcPeerConnection& connection = *peerOf(user).connection;
    // The order matters: an answer can only be made to an offer already set, and the held
    // candidates need it as well.
    co_await connection.setRemoteDescription(offer);
    co_await addHeld(user);
    const Json reply = co_await connection.createAnswer();
    co_await connection.setLocalDescription(reply);
    relay("/webrtc/group/answer", user, "answer", sdpText(reply));
}

Task<> GroupParty::addHeld(UserId user)
{
    Peer& peer = peerOf(user);
    // The list is emptied before the first wait, so nothing is added twice and a change to `held`
    // meanwhile does not disturb the loop.
    for (const Json& candidate : std::exchange(peer.held, {}))
        co_await peer.connection->addCandidate(candidate);
}

// Does not wait for the reply; a refused request shows in the `refusals` of the party.
void GroupParty::relay(const char* path, UserId to, const char* key, const QString& text)
{
    m_party.send("POST", Path(path),
                 QJsonObject{{"groupId", QString::number(m_groupId)}, {"userId", QString::number(to)}, {key, text}});
}

} // namespace ondrel::test
