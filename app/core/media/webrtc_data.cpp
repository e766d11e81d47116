#include "core/common/log.h"
#include "core/media/webrtc_session.h"

namespace ondrel {

namespace {

constexpr std::array channelStates{"connecting", "connecting", "open", "closing", "closed"};

QString stateName(int value)
{
    return value >= 0 && std::size_t(value) < channelStates.size() ? channelStates[std::size_t(value)] : "closed";
}

void logFailure(const char* what, GError* error)
{
    if (!error)
        return;
    debugLog("WebRTC 数据通道%1失败: %2", what, QString::fromUtf8(error->message));
    g_error_free(error);
}

} // namespace

/// What the channel's handlers on GStreamer's threads and its UI-thread half share.
class RtcDataChannel::Link : public std::enable_shared_from_this<Link> {
public:
    gst::Ref<GstWebRTCDataChannel> channel;
    /// Runs a job on the connection's pipeline, in order with its other jobs; nothing once the connection has gone.
    std::function<void(Pipeline::Job)> post;
    RtcDataChannel* owner = nullptr; // UI thread only

    void tell(int state)
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self = shared_from_this(), state] {
                if (self->owner)
                    self->owner->setState(stateName(state));
            },
            Qt::QueuedConnection);
    }
};

RtcDataChannel::RtcDataChannel(QString label, std::shared_ptr<Link> link)
    : m_label(std::move(label)), m_link(std::move(link))
{
    m_link->owner = this;
}

RtcDataChannel::~RtcDataChannel()
{
    m_link->owner = nullptr;
}

void RtcDataChannel::setState(const QString& state)
{
    if (state == m_state)
        return;
    m_state = state;
    stateChanged.publish(state);
}

void RtcDataChannel::send(const QString& text)
{
    if (!isOpen())
        return;
    m_link->post([link = m_link, text = text.toUtf8()](GstElement*) {
        GError* error = nullptr;
        gst_webrtc_data_channel_send_string_full(link->channel.get(), text.constData(), &error);
        logFailure("发送", error);
    });
}

void RtcDataChannel::send(const QByteArray& bytes)
{
    if (!isOpen() || bytes.isEmpty())
        return;
    m_link->post([link = m_link, bytes](GstElement*) {
        // The message keeps the bytes themselves until it has gone.
        auto* kept = new QByteArray(bytes);
        GBytes* message = g_bytes_new_with_free_func(
            kept->constData(), gsize(kept->size()), [](gpointer held) { delete static_cast<QByteArray*>(held); }, kept);
        GError* error = nullptr;
        gst_webrtc_data_channel_send_data_full(link->channel.get(), message, &error);
        g_bytes_unref(message);
        logFailure("发送", error);
    });
}

void RtcDataChannel::close()
{
    if (m_state == "closing" || m_state == "closed")
        return;
    setState("closing");
    m_link->post([link = m_link](GstElement*) { gst_webrtc_data_channel_close(link->channel.get()); });
}

void RtcPeerConnection::Session::adoptDataChannel(GstWebRTCDataChannel* channel, const std::shared_ptr<Relay>& relay)
{
    auto link = std::make_shared<RtcDataChannel::Link>();
    link->channel = gst::own(GST_WEBRTC_DATA_CHANNEL(gst_object_ref(channel)));
    link->post = [relay = std::weak_ptr<Relay>(relay)](Pipeline::Job job) {
        if (const auto held = relay.lock(); held && held->session())
            held->session()->pipeline->post(std::move(job));
    };
    gchar* label = nullptr;
    g_object_get(channel, "label", &label, nullptr);
    // The channel is made before any of its states is told.
    relay->tell([link, label = gst::takeText(label)](Session& session) {
        const std::shared_ptr<RtcDataChannel> made(new RtcDataChannel(label, link));
        session.channels.append(made);
        session.owner.dataChannel.publish(made);
    });
    g_signal_connect_data(
        channel, "notify::ready-state", G_CALLBACK(+[](GstWebRTCDataChannel* changed, GParamSpec*, gpointer kept) {
            int state = 0;
            g_object_get(changed, "ready-state", &state, nullptr);
            (*static_cast<std::shared_ptr<RtcDataChannel::Link>*>(kept))->tell(state);
        }),
        new std::shared_ptr<RtcDataChannel::Link>(link),
        [](gpointer kept, GClosure*) { delete static_cast<std::shared_ptr<RtcDataChannel::Link>*>(kept); },
        GConnectFlags(0));
    int state = 0;
    g_object_get(channel, "ready-state", &state, nullptr);
    link->tell(state);
}

} // namespace ondrel
