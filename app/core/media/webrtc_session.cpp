#include "core/common/log.h"
#include "core/media/webrtc_capture.h"
#include "core/media/webrtc_receiver.h"
#include "core/media/webrtc_sdp.h"

#include <QCoreApplication>

namespace ondrel {

namespace {

constexpr std::array requiredElements{"webrtcbin", "nicesrc",    "nicesink",     "opusenc",   "opusdec",    "vp8enc",
                                      "vp8dec",    "rtpopuspay", "rtpopusdepay", "rtpvp8pay", "rtpvp8depay"};

constexpr std::array connectionStates{"new", "connecting", "connected", "disconnected", "failed", "closed"};
constexpr std::array iceStates{"new", "checking", "connected", "completed", "failed", "disconnected", "closed"};
constexpr std::array signalingStates{
    "stable", "closed", "have-local-offer", "have-remote-offer", "have-local-pranswer", "have-remote-pranswer"};

constexpr auto soundCodec = "application/x-rtp,media=audio,encoding-name=OPUS,clock-rate=48000,payload=111";
constexpr auto picturesCodec = "application/x-rtp,media=video,encoding-name=VP8,clock-rate=90000,payload=96";

QString soundSender()
{
    return QString("appsrc name=sound_in is-live=true do-timestamp=true format=time leaky-type=downstream "
                   "max-bytes=96000 caps=%1 ! queue leaky=downstream max-size-time=200000000 ! audioconvert ! "
                   "audioresample ! opusenc bitrate=48000 ! rtpopuspay pt=111 ! capsfilter caps=\"%2\"")
        .arg(rtc::Feed::soundCaps, soundCodec);
}

QString picturesSender()
{
    return QString(
               "appsrc name=pictures_in is-live=true do-timestamp=true format=time leaky-type=downstream "
               "max-buffers=2 ! queue leaky=downstream max-size-buffers=2 ! videoconvert ! video/x-raw,format=I420 ! "
               "vp8enc deadline=1 cpu-used=8 end-usage=cbr target-bitrate=1000000 keyframe-max-dist=60 threads=2 ! "
               "rtpvp8pay pt=96 picture-id-mode=15-bit ! capsfilter caps=\"%1\"")
        .arg(picturesCodec);
}

/// The sender's transceiver offers exactly its codec, before any media has flowed.
void preferCodec(GstPad* sink, const char* codec)
{
    GObject* transceiver = nullptr;
    g_object_get(sink, "transceiver", &transceiver, nullptr);
    GstCaps* caps = gst_caps_from_string(codec);
    g_object_set(transceiver, "direction", GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_SENDRECV, "codec-preferences", caps,
                 nullptr);
    gst_caps_unref(caps);
    gst_object_unref(transceiver);
}

/// Adds a sending chain, linked to a new sink of webrtcbin, and gives its appsrc.
gst::Ref<GstElement> addSender(GstElement* pipeline, GstElement* webrtc, const QString& description, const char* codec,
                               const char* source)
{
    const auto chain = gst::parseFragment(description);
    gst_bin_add(GST_BIN(pipeline), chain.get());
    const auto from = gst::own(gst_element_get_static_pad(chain.get(), "src"));
    const auto to = gst::own(gst_element_request_pad_simple(webrtc, "sink_%u"));
    preferCodec(to.get(), codec);
    if (gst_pad_link(from.get(), to.get()) != GST_PAD_LINK_OK)
        throw Error("无法发送媒体");
    gst_element_sync_state_with_parent(chain.get());
    return gst::child(chain.get(), source);
}

void rankDownHardwareDecoders()
{
    static const bool ranked = [] {
        GstRegistry* registry = gst_registry_get();
        for (const char* name : {"vaapivp8dec", "vavp8dec", "v4l2vp8dec", "v4l2slvp8dec", "nvvp8dec", "qsvvp8dec",
                                 "vaapidecodebin", "vah264dec", "vaapih264dec", "nvh264dec", "v4l2h264dec"})
            if (GstPluginFeature* feature = gst_registry_lookup_feature(registry, name)) {
                gst_plugin_feature_set_rank(feature, GST_RANK_NONE);
                gst_object_unref(feature);
            }
        return true;
    }();
    Q_UNUSED(ranked)
}

template <std::size_t count>
QString nameOf(const std::array<const char*, count>& names, int value)
{
    return value >= 0 && std::size_t(value) < count ? names[std::size_t(value)] : "new";
}

QString takeError(const GstStructure* reply)
{
    if (!reply || !gst_structure_has_field(reply, "error"))
        return {};
    const auto* error = static_cast<const GError*>(g_value_get_boxed(gst_structure_get_value(reply, "error")));
    return error ? QString::fromUtf8(error->message) : "webrtc";
}

GstWebRTCSDPType sdpType(const QString& type)
{
    if (type == "offer")
        return GST_WEBRTC_SDP_TYPE_OFFER;
    if (type == "pranswer")
        return GST_WEBRTC_SDP_TYPE_PRANSWER;
    if (type == "rollback")
        return GST_WEBRTC_SDP_TYPE_ROLLBACK;
    return GST_WEBRTC_SDP_TYPE_ANSWER;
}

QString typeName(GstWebRTCSDPType type)
{
    switch (type) {
    case GST_WEBRTC_SDP_TYPE_OFFER: return "offer";
    case GST_WEBRTC_SDP_TYPE_PRANSWER: return "pranswer";
    case GST_WEBRTC_SDP_TYPE_ROLLBACK: return "rollback";
    default: return "answer";
    }
}

/// A promise whose answer goes to `replied`: whether webrtcbin replied, and its reply, which may be null.
GstPromise* promiseOf(std::function<void(bool replied, const GstStructure* reply)> replied)
{
    using Replied = std::function<void(bool, const GstStructure*)>;
    return gst_promise_new_with_change_func(
        [](GstPromise* promise, gpointer data) {
            const bool answered = gst_promise_wait(promise) == GST_PROMISE_RESULT_REPLIED;
            (*static_cast<Replied*>(data))(answered, answered ? gst_promise_get_reply(promise) : nullptr);
            gst_promise_unref(promise);
        },
        new Replied(std::move(replied)), [](gpointer data) { delete static_cast<Replied*>(data); });
}

} // namespace

/// The UI thread's half of a connection: its pipeline around one webrtcbin, its descriptions and the candidates that
/// wait for the remote one.
class RtcPeerConnection::Session {
public:
    /// What reaches the UI thread from GStreamer's threads; it forgets its session when that ends.
    class Relay : public std::enable_shared_from_this<Relay> {
    public:
        explicit Relay(Session* session) : m_session(session) {}
        void detach() { m_session = nullptr; }

        void tell(std::function<void(Session&)> news)
        {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self = shared_from_this(), news = std::move(news)] {
                    if (self->m_session)
                        news(*self->m_session);
                },
                Qt::QueuedConnection);
        }

        /// For a signal handler's data, freed with the element.
        gpointer keep() { return new std::shared_ptr<Relay>(shared_from_this()); }
        static void release(gpointer kept, GClosure*) { delete static_cast<std::shared_ptr<Relay>*>(kept); }
        static Relay& of(gpointer kept) { return **static_cast<std::shared_ptr<Relay>*>(kept); }

    private:
        Session* m_session; // UI thread only
    };

    Session(RtcPeerConnection& owner, const Json& configuration);
    ~Session();

    static void connectHandlers(GstElement* webrtc, const std::shared_ptr<Relay>& relay);
    Task<Json> describe(const char* signal, const char* field);
    Task<> apply(const char* signal, const rtc::Description& description);
    void addCandidateNow(int mLine, const QString& line);
    void throwIfClosed() const;

    RtcPeerConnection& owner;
    std::shared_ptr<Relay> relay = std::make_shared<Relay>(this);
    std::shared_ptr<rtc::RemoteStream> remote = rtc::RemoteStream::make();
    std::unique_ptr<Pipeline> pipeline;
    std::shared_ptr<rtc::Feed> feed;
    QList<rtc::Media> localMedia;
    QList<rtc::Media> remoteMedia;
    bool hasRemote = false;
    bool closed = false;

    struct Held {
        Json candidate;
        Completer<> added;
    };
    QList<Held> held;
};

RtcPeerConnection::Session::Session(RtcPeerConnection& owner, const Json& configuration) : owner(owner)
{
    const rtc::IceUrls urls = rtc::iceUrlsOf(configuration);
    const QStringList addresses = rtc::localAddresses();
    pipeline = std::make_unique<Pipeline>([urls, addresses, relay = relay] {
        rankDownHardwareDecoders();
        auto built = gst::own(GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new(nullptr))));
        const auto webrtc = gst::parse("webrtcbin name=webrtc bundle-policy=max-bundle");
        gst_bin_add(GST_BIN(built.get()), webrtc.get());
        if (!urls.stun.isEmpty())
            g_object_set(webrtc.get(), "stun-server", urls.stun.toUtf8().constData(), nullptr);
        for (const QString& turn : urls.turn) {
            gboolean added = false;
            g_signal_emit_by_name(webrtc.get(), "add-turn-server", turn.toUtf8().constData(), &added);
        }
        if (!addresses.isEmpty()) {
            GstObject* agent = nullptr;
            g_object_get(webrtc.get(), "ice-agent", &agent, nullptr);
            for (const QString& address : addresses) {
                gboolean added = false;
                g_signal_emit_by_name(agent, "add-local-ip-address", address.toUtf8().constData(), &added);
            }
            gst_object_unref(agent);
        }
        connectHandlers(webrtc.get(), relay);
        return built;
    });
    pipeline->frames.listen(&owner, [remote = remote.get()](const QImage& frame) { remote->show(frame); });
    pipeline->messages.listen(&owner, [remote = remote.get()](GstMessage* message) { remote->hear(message); });
    pipeline->failed.listen(&owner, [this](const QString& reason) {
        debugLog("WebRTC 连接出错: %1", reason);
        remote->failed.publish(reason);
        this->owner.connectionState.publish("failed");
    });
}

RtcPeerConnection::Session::~Session()
{
    relay->detach();
    if (feed)
        pipeline->post([feed = feed, key = relay.get()](GstElement*) { feed->detach(key); });
}

void RtcPeerConnection::Session::connectHandlers(GstElement* webrtc, const std::shared_ptr<Relay>& relay)
{
    const auto connect = [&](const char* signal, GCallback handler) {
        g_signal_connect_data(webrtc, signal, handler, relay->keep(), &Relay::release, GConnectFlags(0));
    };
    connect("on-ice-candidate", G_CALLBACK(+[](GstElement*, guint mLine, gchar* line, gpointer kept) {
                Relay::of(kept).tell([mLine, line = QString::fromUtf8(line)](Session& session) {
                    const QString mid = session.localMedia.value(int(mLine)).mid;
                    debugLog("WebRTC 本地候选 %1", rtc::candidateType(line));
                    session.owner.iceCandidate.publish(
                        QJsonObject{{"candidate", line}, {"sdpMid", mid}, {"sdpMLineIndex", int(mLine)}});
                });
            }));
    connect("pad-added", G_CALLBACK(+[](GstElement* webrtc, GstPad* pad, gpointer kept) {
                if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC)
                    return;
                const QString kind = rtc::RemoteStream::receive(webrtc, pad);
                Relay::of(kept).tell([kind](Session& session) {
                    if (kind == "video")
                        session.pipeline->showFramesOf(
                            [](GstElement* pipeline) { return gst::child(pipeline, rtc::RemoteStream::videoName); },
                            session.remote->scaler());
                    if (session.remote->add(kind))
                        session.owner.track.publish(kind, session.remote);
                });
            }));
    const auto watch = [&](const char* property, void (*publish)(Session&, int)) {
        struct Watch {
            std::shared_ptr<Relay> relay;
            const char* property;
            void (*publish)(Session&, int);
        };
        g_signal_connect_data(
            webrtc, QByteArray("notify::").append(property).constData(),
            G_CALLBACK(+[](GstElement* element, GParamSpec*, gpointer data) {
                const auto* watched = static_cast<Watch*>(data);
                int value = 0;
                g_object_get(element, watched->property, &value, nullptr);
                watched->relay->tell(
                    [value, publish = watched->publish](Session& session) { publish(session, value); });
            }),
            new Watch{relay, property, publish}, [](gpointer data, GClosure*) { delete static_cast<Watch*>(data); },
            GConnectFlags(0));
    };
    watch("connection-state", [](Session& session, int value) {
        debugLog("WebRTC 连接状态 %1", nameOf(connectionStates, value));
        session.owner.connectionState.publish(nameOf(connectionStates, value));
    });
    watch("ice-connection-state", [](Session& session, int value) {
        debugLog("WebRTC ICE 状态 %1", nameOf(iceStates, value));
        session.owner.iceConnectionState.publish(nameOf(iceStates, value));
    });
    watch("signaling-state",
          [](Session& session, int value) { session.owner.signalingState.publish(nameOf(signalingStates, value)); });
}

Task<Json> RtcPeerConnection::Session::describe(const char* signal, const char* field)
{
    throwIfClosed();
    const Completer<Json> done;
    pipeline->post([done, signal, field](GstElement* pipeline) {
        const auto replied = [done, field](bool, const GstStructure* reply) {
            done.completeWith([&] {
                if (const QString error = takeError(reply); !error.isEmpty())
                    throw Error("无法创建会话描述: " + error);
                const GValue* value = reply ? gst_structure_get_value(reply, field) : nullptr;
                const auto* description =
                    value ? static_cast<const GstWebRTCSessionDescription*>(g_value_get_boxed(value)) : nullptr;
                if (!description)
                    throw Error("无法创建会话描述");
                return Json(QJsonObject{{"sdp", gst::takeText(gst_sdp_message_as_text(description->sdp))},
                                        {"type", typeName(description->type)}});
            });
        };
        g_signal_emit_by_name(gst::child(pipeline, "webrtc").get(), signal, nullptr, promiseOf(replied));
    });
    return done.task();
}

Task<> RtcPeerConnection::Session::apply(const char* signal, const rtc::Description& description)
{
    throwIfClosed();
    const Completer<> done;
    pipeline->post(
        [done, signal, type = sdpType(description.type), text = description.sdp.toUtf8()](GstElement* pipeline) {
            GstSDPMessage* sdp = nullptr;
            if (gst_sdp_message_new_from_text(text.constData(), &sdp) != GST_SDP_OK) {
                if (sdp)
                    gst_sdp_message_free(sdp);
                done.fail(std::make_exception_ptr(Error("无效的会话描述")));
                return;
            }
            GstWebRTCSessionDescription* applied = gst_webrtc_session_description_new(type, sdp);
            const auto replied = [done](bool answered, const GstStructure* reply) {
                done.completeWith([&] {
                    if (const QString error = takeError(reply); !error.isEmpty() || !answered)
                        throw Error("会话描述被拒绝: " + error);
                });
            };
            g_signal_emit_by_name(gst::child(pipeline, "webrtc").get(), signal, applied, promiseOf(replied));
            gst_webrtc_session_description_free(applied);
        });
    return done.task();
}

void RtcPeerConnection::Session::addCandidateNow(int mLine, const QString& line)
{
    pipeline->post([mLine, line = line.toUtf8()](GstElement* pipeline) {
        g_signal_emit_by_name(gst::child(pipeline, "webrtc").get(), "add-ice-candidate", guint(mLine),
                              line.constData());
    });
}

void RtcPeerConnection::Session::throwIfClosed() const
{
    if (closed)
        throw Error("连接已关闭");
}

} // namespace ondrel

namespace ondrel {

Task<> RtcPeerConnection::checkElements()
{
    static std::atomic_bool found = false;
    if (found)
        co_return;
    co_await runInBackground([] {
        gst::initialise();
        // A setting for tests: elements to take for missing.
        const QStringList missing = qEnvironmentVariable("ONDREL_MISSING_ELEMENTS").split(',', Qt::SkipEmptyParts);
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
    found = true;
}

RtcPeerConnection::RtcPeerConnection() = default;

RtcPeerConnection::~RtcPeerConnection() = default;

Task<std::unique_ptr<RtcPeerConnection>> RtcPeerConnection::create(Json configuration)
{
    co_await checkElements();
    std::unique_ptr<RtcPeerConnection> connection(new RtcPeerConnection());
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
    session.pipeline->post([feed = session.feed, key = session.relay.get(), audio = stream->hasAudio(),
                            video = stream->hasVideo()](GstElement* pipeline) {
        const auto webrtc = gst::child(pipeline, "webrtc");
        gst::Ref<GstElement> sound;
        gst::Ref<GstElement> pictures;
        // The order of the sinks is the order of the m-lines.
        if (audio)
            sound = addSender(pipeline, webrtc.get(), soundSender(), soundCodec, "sound_in");
        if (video)
            pictures = addSender(pipeline, webrtc.get(), picturesSender(), picturesCodec, "pictures_in");
        feed->attach(key, std::move(sound), std::move(pictures));
    });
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
}

Task<> RtcPeerConnection::setRemoteDescription(Json description)
{
    const auto read = rtc::Description::read(description);
    co_await m_session->apply("set-remote-description", read);
    m_session->remoteMedia = read.media;
    m_session->hasRemote = true;
    for (const auto& [candidate, added] : std::exchange(m_session->held, {})) {
        added.completeWith([&] {
            if (const int mLine = rtc::mLineOf(candidate, m_session->remoteMedia); mLine >= 0)
                m_session->addCandidateNow(mLine, rtc::candidateLine(candidate));
        });
    }
}

bool RtcPeerConnection::hasRemoteDescription() const
{
    return m_session->hasRemote;
}

Task<> RtcPeerConnection::addCandidate(Json candidate)
{
    m_session->throwIfClosed();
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
    if (session.feed)
        session.pipeline->post([feed = session.feed, key = session.relay.get()](GstElement*) { feed->detach(key); });
    connectionState.publish("closed");
    co_await session.pipeline->close();
}

} // namespace ondrel
