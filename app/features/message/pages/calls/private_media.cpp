/*
 * Carries the sound and picture of one call over WebRTC. prepare() fetches the configuration,
 * open() takes the devices and builds the connection with it, the offer and answer steps exchange
 * descriptions, and goLive() releases the local candidates held back until then. cleanUp() may
 * come while a step waits: it sets m_cleanedUp, which open() checks once the devices are open and
 * again once the connection is created, and peer() checks before each later step. The flag is
 * never reset, so an object serves one call.
 */
#include "features/message/pages/calls/private_media.h"

#include "core/common/log.h"
#include "services/api/webrtc_api_service.h"
#include "services/calls/ice_servers.h"

namespace ondrel {

namespace {

/// The word after "typ" of a candidate line.
QString candidateType(const Json& candidate)
{
    // A line with "typ relay" in it gives "relay". Without "typ", or with nothing after it, the
    // answer is "unknown".
    const QStringList words = candidate["candidate"].text().split(u' ');
    const qsizetype at = words.indexOf(u"typ");
    return at >= 0 && at + 1 < words.size() ? words[at + 1] : QString("unknown");
}

QString failureText(const char* prefix, const std::exception& error)
{
    return QString::fromUtf8(prefix) + errorText(error);
}

} // namespace

PrivateMedia::PrivateMedia(bool video, QString peerId) : m_video(video), m_peerId(std::move(peerId)) {}

// Both pointers move into the coroutine's parameters, which live in its frame until the releases
// are done. Captures would die with the lambda at the end of the statement, and members are gone
// once the destructor returns. After a complete cleanUp() both are null and no task starts.
PrivateMedia::~PrivateMedia()
{
    // A call that ends with its view has no time to wait: the devices and the pipeline are released on their own.
    if (m_local || m_peer)
        [](std::shared_ptr<LocalMediaStream> local, std::shared_ptr<RtcPeerConnection> peer) -> Task<> {
            // succeeds() turns a failure into a result, so the connection is closed even when the
            // devices do not stop properly.
            if (local)
                co_await succeeds(local->stop());
            if (peer)
                co_await succeeds(peer->close());
        }(std::move(m_local), std::move(m_peer));
}

Json PrivateMedia::constraints(bool video, bool frontCamera)
{
    QJsonObject audio{{"mandatory", QJsonObject{{"echoCancellation", "false"},
                                                {"googEchoCancellation", "false"},
                                                {"googEchoCancellation2", "false"},
                                                {"noiseSuppression", "false"},
                                                {"googNoiseSuppression", "false"},
                                                {"googNoiseSuppression2", "false"},
                                                {"autoGainControl", "false"},
                                                {"googAutoGainControl", "false"}}},
                      {"optional", QJsonArray()}};
    // Stays false for a voice call, so that no camera is asked for.
    QJsonValue camera = false;
    if (video)
        camera =
            QJsonObject{{"facingMode", frontCamera ? "user" : "environment"},
                        {"mandatory", QJsonObject{{"minWidth", "640"}, {"minHeight", "480"}, {"minFrameRate", "30"}}},
                        {"optional", QJsonArray()}};
    return QJsonObject{{"audio", audio}, {"video", camera}};
}

Task<> PrivateMedia::prepare()
{
    // Stands outside the try block, so a failed fetch keeps its own message and is not reported as
    // a device failure. open() uses m_configuration, so prepare() has to finish first.
    m_configuration = IceServers::configuration(IceServers::normalise(co_await WebRtcApiService::fetchIceServers()));
    try {
        co_await LocalMediaStream::checkAvailable(constraints(m_video, m_frontCamera));
    } catch (const std::exception& error) {
        throw Error(failureText("获取麦克风或摄像头失败: ", error));
    }
}

Task<> PrivateMedia::open()
{
    std::shared_ptr<LocalMediaStream> local;
    try {
        local = co_await LocalMediaStream::getUserMedia(constraints(m_video, m_frontCamera));
    } catch (const std::exception& error) {
        throw Error(failureText("获取麦克风或摄像头失败: ", error));
    }
    // The call ended while the devices opened: they close again at once.
    if (m_cleanedUp) {
        co_await succeeds(local->stop());
        co_return;
    }
    // Kept before the connection is built, so that the own picture shows meanwhile. If a later
    // step fails, the stream stays here until cleanUp() or the destructor stops it.
    m_local = std::move(local);
    m_localRenderer.setSource(m_local);
    changed.publish();
    try {
        co_await RtcPeerConnection::checkElements();
        std::shared_ptr<RtcPeerConnection> peer = co_await RtcPeerConnection::create(m_configuration);
        // A cleanUp() that came during the wait sees to m_local but cannot know this connection,
        // which is still a local variable, so it is closed here.
        if (m_cleanedUp) {
            co_await succeeds(peer->close());
            co_return;
        }
        peer->signalingState.listen(this, [](const QString& state) { debugLog("Call signalling state %1", state); });
        peer->connectionState.listen(this, [](const QString& state) { debugLog("Call connection %1", state); });
        // A lost or failed ICE connection ends nothing: the heartbeat tells when the other side is gone.
        peer->iceConnectionState.listen(this, [](const QString& state) { debugLog("Call ICE %1", state); });
        peer->speakerFailed.listen(this, [this](const QString& reason) {
            // exchange() returns the old false once and true from then on, so only the first
            // failure is passed on.
            if (!std::exchange(m_toldSpeakerFailure, true))
                speakerFailed.publish(reason);
        });
        peer->iceCandidate.listen(this, [this](const Json& candidate) {
            debugLog("Local ICE candidate of type %1", candidateType(candidate));
            if (m_live)
                sendCandidate(candidate);
            else
                m_pendingCandidates.append(candidate);
        });
        peer->track.listen(this, [this](const QString& kind, const std::shared_ptr<MediaStream>& stream) {
            debugLog("Remote %1 track", kind);
            // Sound and picture of one stream each bring a track; the second finds the stream
            // already set and changes nothing.
            if (!stream || m_remoteRenderer.source() == stream)
                return;
            m_remoteRenderer.setSource(stream);
            changed.publish();
        });
        peer->addStream(m_local);
        // Assigned last, with the listeners and the stream in place: until then isOpen() is false
        // and peer() throws.
        m_peer = std::move(peer);
    } catch (const std::exception& error) {
        throw Error(failureText("创建 WebRTC 连接失败: ", error));
    }
}

// Each step asks for the connection again instead of keeping a reference over a wait, since
// cleanUp() may have come in between.
RtcPeerConnection& PrivateMedia::peer() const
{
    // A step that comes back after the clean-up finds no connection.
    if (!m_peer || m_cleanedUp)
        throw Error("the connection is closed");
    return *m_peer;
}

Task<> PrivateMedia::sendOffer()
{
    const Json offer = co_await peer().createOffer();
    // Setting the local description starts the gathering of candidates, so some may be found
    // before the offer has gone out; they wait in m_pendingCandidates until goLive().
    co_await peer().setLocalDescription(offer);
    co_await WebRtcApiService::privateSendOffer(offer, m_peerId);
}

Task<> PrivateMedia::answer(Json offer)
{
    // The offer has to be set first, because WebRTC can create an answer only to a remote
    // description it already has.
    co_await peer().setRemoteDescription(offer);
    const Json answer = co_await peer().createAnswer();
    co_await peer().setLocalDescription(answer);
    co_await WebRtcApiService::privateSendAnswer(answer, m_peerId);
}

Task<> PrivateMedia::takeAnswer(Json answer)
{
    co_await peer().setRemoteDescription(answer);
}

Task<> PrivateMedia::addRemoteCandidate(Json candidate)
{
    co_await peer().addCandidate(candidate);
}

void PrivateMedia::goLive()
{
    // Set first, so that a candidate found from here on is sent and not queued. exchange() leaves
    // the queue empty, so a second call sends nothing twice.
    m_live = true;
    for (const Json& candidate : std::exchange(m_pendingCandidates, {}))
        sendCandidate(candidate);
}

void PrivateMedia::sendCandidate(const Json& candidate)
{
    // A lost candidate costs only that path; the HTTP layer has said why.
    succeeds(WebRtcApiService::privateSendCandidate(candidate, m_peerId));
}

void PrivateMedia::setAudioEnabled(bool enabled)
{
    // Before open() has the devices there is nothing to switch, and the wish is not remembered.
    if (m_local)
        m_local->setAudioEnabled(enabled);
}

void PrivateMedia::setVideoEnabled(bool enabled)
{
    if (m_local)
        m_local->setVideoEnabled(enabled);
}

Task<> PrivateMedia::switchCamera()
{
    if (!m_local || !m_local->hasVideo())
        co_return;
    if (!co_await succeeds(m_local->switchCamera()))
        throw Error("翻转摄像头失败");
    // Turned only after success, so that the flag keeps matching the camera in use.
    m_frontCamera = !m_frontCamera;
}

Task<> PrivateMedia::cleanUp()
{
    // Set before the first wait, so that an open() resumed meanwhile closes what it has just got.
    // With m_live false, a candidate that still turns up is no longer sent.
    m_cleanedUp = true;
    m_live = false;
    m_pendingCandidates.clear();
    // Each is forgotten only once it has stopped: a clean-up cut short leaves the rest to the destructor.
    if (m_local) {
        co_await succeeds(m_local->stop());
        m_local = nullptr;
    }
    if (m_peer) {
        co_await succeeds(m_peer->close());
        m_peer = nullptr;
    }
    m_localRenderer.clearSource();
    m_remoteRenderer.clearSource();
    changed.publish();
}

} // namespace ondrel
