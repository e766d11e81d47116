#include "core/media/webrtc_session.h"

#include "core/common/log.h"
#include "core/media/webrtc_capture.h"

#include <future>

namespace ondrel {

namespace {

constexpr std::array connectionStates{"new", "connecting", "connected", "disconnected", "failed", "closed"};
constexpr std::array iceStates{"new", "checking", "connected", "completed", "failed", "disconnected", "closed"};
constexpr std::array gatheringStates{"new", "gathering", "complete"};
constexpr std::array signalingStates{
    "stable", "closed", "have-local-offer", "have-remote-offer", "have-local-pranswer", "have-remote-pranswer"};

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

/// How long a closing connection lets its ICE agent release what it holds on servers.
constexpr std::chrono::seconds agentCloseLimit{5};

/// Off the UI thread, before the pipeline stops: the ICE agent closes while its own thread still runs. Stopped with
/// work still pending (a relay that has not answered yet), the agent would never be freed, and its main context would
/// keep a descriptor open for the rest of the process.
void closeIceAgent(GstElement* pipeline)
{
    GObject* agent = nullptr;
    if (const auto webrtc = gst::child(pipeline, "webrtc")) {
        GstObject* ice = nullptr;
        g_object_get(webrtc.get(), "ice-agent", &ice, nullptr);
        if (ice) {
            g_object_get(ice, "agent", &agent, nullptr);
            gst_object_unref(ice);
        }
    }
    if (!agent)
        return;
    struct Closing {
        GObject* agent;
        GMainContext* context = nullptr;
        std::promise<void> closed;
    };
    using Kept = std::shared_ptr<Closing>;
    const auto closing = std::make_shared<Closing>(agent);
    g_object_get(agent, "main-context", &closing->context, nullptr);
    g_main_context_invoke(
        closing->context,
        [](gpointer data) -> gboolean {
            const Closing& closing = **static_cast<Kept*>(data);
            // The answer comes on the agent's thread, which is still there to give it.
            g_main_context_push_thread_default(closing.context);
            nice_agent_close_async(
                closing.agent,
                [](GObject*, void*, gpointer kept) {
                    const std::unique_ptr<Kept> owned(static_cast<Kept*>(kept));
                    (*owned)->closed.set_value();
                },
                data);
            g_main_context_pop_thread_default(closing.context);
            return G_SOURCE_REMOVE;
        },
        new Kept(closing));
    closing->closed.get_future().wait_for(agentCloseLimit);
    g_object_unref(agent);
}

} // namespace

RtcPeerConnection::Session::Session(RtcPeerConnection& owner, const Json& configuration)
    : owner(owner), urls(rtc::iceUrlsOf(configuration)), addresses(rtc::localAddresses())
{
    build();
}

RtcPeerConnection::Session::~Session()
{
    relay->detach();
    if (sending)
        pipeline->post([feed = feed, key = relay.get()](GstElement*) { feed->detach(key); });
    if (!closed)
        retirePipeline();
}

void RtcPeerConnection::Session::retirePipeline()
{
    pipeline->post(closeIceAgent);
}

void RtcPeerConnection::Session::build()
{
    relay = std::make_shared<Relay>(this);
    pipeline = makeOwned<Pipeline>([urls = urls, addresses = addresses, relay = relay] {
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
        GstObject* agent = nullptr;
        g_object_get(webrtc.get(), "ice-agent", &agent, nullptr);
        for (const QString& address : addresses) {
            gboolean added = false;
            g_signal_emit_by_name(agent, "add-local-ip-address", address.toUtf8().constData(), &added);
        }
        // A desktop client has no router port to open, and UPnP's discovery multicasts to the whole network.
        GObject* nice = nullptr;
        g_object_get(agent, "agent", &nice, nullptr);
        g_object_set(nice, "upnp", FALSE, nullptr);
        g_object_unref(nice);
        gst_object_unref(agent);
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
    addSenders();
}

void RtcPeerConnection::Session::rebuild()
{
    relay->detach();
    if (std::exchange(sending, false))
        pipeline->post([feed = feed, key = relay.get()](GstElement*) { feed->detach(key); });
    retirePipeline();
    pipeline.reset();
    speaker.reset();
    pendingOffer.clear();
    localMedia.clear();
    build();
    pipeline->setState(GST_STATE_PLAYING);
}

void RtcPeerConnection::Session::addSenders()
{
    if (!sendsAudio && !sendsVideo)
        return;
    pipeline->post([audio = sendsAudio, video = sendsVideo](GstElement* pipeline) {
        const auto webrtc = gst::child(pipeline, "webrtc");
        // The order of the sinks is the order of the m-lines.
        if (audio)
            rtc::addSender(pipeline, webrtc.get(), "audio");
        if (video)
            rtc::addSender(pipeline, webrtc.get(), "video");
    });
}

void RtcPeerConnection::Session::playSound()
{
    if (speaker)
        return;
    speaker = makeOwned<PcmPlayback>(rtc::RemoteStream::soundRate, rtc::RemoteStream::soundChannels);
    speaker->failed.listen(&owner,
                           [connection = &owner](const QString& reason) { connection->speakerFailed.publish(reason); });
    pipeline->post([feed = speaker->feed()](GstElement* pipeline) { rtc::RemoteStream::play(pipeline, feed); });
}

void RtcPeerConnection::Session::startSending()
{
    if (!feed || sending)
        return;
    sending = true;
    pipeline->post([feed = feed, key = relay.get()](GstElement* pipeline) { rtc::feed(pipeline, *feed, key); });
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
                    if (kind == "audio")
                        session.playSound();
                    if (kind == "video")
                        session.pipeline->showFramesOf(
                            [](GstElement* pipeline) { return gst::child(pipeline, rtc::RemoteStream::videoName); },
                            session.remote->scaler());
                    if (session.remote->add(kind))
                        session.owner.track.publish(kind, session.remote);
                });
            }));
    connect("on-data-channel", G_CALLBACK(+[](GstElement*, GstWebRTCDataChannel* channel, gpointer kept) {
                adoptDataChannel(channel, Relay::of(kept).shared_from_this());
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
    watch("ice-gathering-state",
          [](Session& session, int value) { session.owner.iceGatheringState.publish(nameOf(gatheringStates, value)); });
    watch("signaling-state",
          [](Session& session, int value) { session.owner.signalingState.publish(nameOf(signalingStates, value)); });
}

Task<Json> RtcPeerConnection::Session::describe(const char* signal, const char* field)
{
    throwIfUnusable();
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
    throwIfUnusable();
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

Task<Json> RtcPeerConnection::Session::currentLocalDescription()
{
    throwIfUnusable();
    return pipeline->ask([](GstElement* pipeline) {
        GstWebRTCSessionDescription* description = nullptr;
        g_object_get(gst::child(pipeline, "webrtc").get(), "local-description", &description, nullptr);
        if (!description)
            return Json();
        Json current(QJsonObject{{"sdp", gst::takeText(gst_sdp_message_as_text(description->sdp))},
                                 {"type", typeName(description->type)}});
        gst_webrtc_session_description_free(description);
        return current;
    });
}

void RtcPeerConnection::Session::addCandidateNow(int mLine, const QString& line)
{
    pipeline->post([mLine, line = line.toUtf8()](GstElement* pipeline) {
        g_signal_emit_by_name(gst::child(pipeline, "webrtc").get(), "add-ice-candidate", guint(mLine),
                              line.constData());
    });
}

void RtcPeerConnection::Session::throwIfUnusable() const
{
    if (closed)
        throw Error("连接已关闭");
    // A job on a pipeline that has failed would never answer.
    pipeline->throwIfFailed();
}

} // namespace ondrel
