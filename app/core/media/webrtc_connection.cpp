#include "core/media/webrtc_capture.h"
#include "core/media/webrtc_session.h"

namespace ondrel {

namespace {

constexpr std::array requiredElements{"webrtcbin", "nicesrc",    "nicesink",     "opusenc",   "opusdec",    "vp8enc",
                                      "vp8dec",    "rtpopuspay", "rtpopusdepay", "rtpvp8pay", "rtpvp8depay"};

} // namespace

Task<> RtcPeerConnection::checkElements()
{
    // A setting for tests: elements to take for missing.
    const QStringList missing = qEnvironmentVariable("ONDREL_MISSING_ELEMENTS").split(',', Qt::SkipEmptyParts);
    static std::atomic_bool found = false;
    if (found && missing.isEmpty())
        co_return;
    co_await runInBackground([missing] {
        gst::initialise();
        GstRegistry* registry = gst_registry_get();
        for (const char* name : requiredElements) {
            // Listed is not enough: a plug-in whose libraries are gone fails only when it is loaded.
            GstPluginFeature* feature = gst_registry_lookup_feature(registry, name);
            GstPluginFeature* loaded = feature ? gst_plugin_feature_load(feature) : nullptr;
            if (feature)
                gst_object_unref(feature);
            if (loaded)
                gst_object_unref(loaded);
            if (!loaded || missing.contains(name))
                throw Error(QString("缺少媒体组件 %1").arg(name));
        }
    });
    found = missing.isEmpty();
}

RtcPeerConnection::RtcPeerConnection() = default;

RtcPeerConnection::~RtcPeerConnection()
{
    // Callers hold it in a `unique_ptr`: its steps end before the session they use.
    endLife(this);
}

Task<Owned<RtcPeerConnection>> RtcPeerConnection::create(Json configuration)
{
    co_await checkElements();
    Owned<RtcPeerConnection> connection(new RtcPeerConnection());
    connection->m_session = std::make_shared<Session>(*connection, configuration);
    co_await connection->m_session->pipeline->reach(GST_STATE_PLAYING);
    co_return connection;
}

void RtcPeerConnection::addStream(const std::shared_ptr<LocalMediaStream>& stream)
{
    Session& session = *m_session;
    if (!stream || stream->isStopped() || session.closed || session.feed)
        return;
    session.feed = stream->m_capture->feed;
    session.sendsAudio = stream->hasAudio();
    session.sendsVideo = stream->hasVideo();
    session.addSenders();
}

Task<Json> RtcPeerConnection::createOffer()
{
    return m_session->describe("create-offer", "offer");
}

Task<Json> RtcPeerConnection::createAnswer()
{
    return m_session->describe("create-answer", "answer");
}

Task<> RtcPeerConnection::setLocalDescription(Json description)
{
    const auto read = rtc::Description::read(description);
    // Candidates are gathered as soon as webrtcbin has it, and name their m-line by these.
    const auto before = std::exchange(m_session->localMedia, read.media);
    try {
        co_await m_session->apply("set-local-description", read);
    } catch (const Error&) {
        m_session->localMedia = before;
        throw;
    }
    if (read.type == "offer")
        m_session->pendingOffer = read.sessionId;
    m_session->startSending();
}

Task<> RtcPeerConnection::setRemoteDescription(Json description)
{
    const auto read = rtc::Description::read(description);
    Session& session = *m_session;
    session.throwIfUnusable();
    if (read.type == "offer" && !session.hasRemote) {
        if (!session.pendingOffer.isEmpty() && rtc::yields(session.pendingOffer, read.sessionId))
            session.rebuild();
        if (session.localMedia.isEmpty())
            session.pipeline->post([media = read.media](GstElement* pipeline) { rtc::meetOffer(pipeline, media); });
    }
    co_await session.apply("set-remote-description", read);
    session.remoteMedia = read.media;
    session.hasRemote = true;
    if (read.type == "answer")
        session.pendingOffer.clear();
    for (const auto& [candidate, added] : std::exchange(session.held, {})) {
        added.completeWith([&] {
            if (const int mLine = rtc::mLineOf(candidate, session.remoteMedia); mLine >= 0)
                session.addCandidateNow(mLine, rtc::candidateLine(candidate));
        });
    }
}

bool RtcPeerConnection::hasRemoteDescription() const
{
    return m_session->hasRemote;
}

Task<Json> RtcPeerConnection::localDescription()
{
    return m_session->currentLocalDescription();
}

Task<> RtcPeerConnection::addCandidate(Json candidate)
{
    m_session->throwIfUnusable();
    if (!m_session->hasRemote) {
        // Only the shape can be checked now; the m-line once the remote description says which there are.
        rtc::candidateLine(candidate);
        const Completer<> added;
        m_session->held.append({candidate, added});
        co_await added.task();
        co_return;
    }
    if (const int mLine = rtc::mLineOf(candidate, m_session->remoteMedia); mLine >= 0)
        m_session->addCandidateNow(mLine, rtc::candidateLine(candidate));
}

Task<> RtcPeerConnection::close()
{
    Session& session = *m_session;
    if (session.closed)
        co_return;
    session.closed = true;
    session.relay->detach();
    for (const auto& held : std::exchange(session.held, {}))
        held.added.fail(std::make_exception_ptr(Error("连接已关闭")));
    if (std::exchange(session.sending, false))
        session.pipeline->post([feed = session.feed, key = session.relay.get()](GstElement*) { feed->detach(key); });
    for (const auto& channel : std::exchange(session.channels, {}))
        channel->setState("closed");
    connectionState.publish("closed");
    session.retirePipeline();
    co_await session.pipeline->close();
}

} // namespace ondrel
