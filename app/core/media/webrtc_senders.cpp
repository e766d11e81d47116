#include "core/media/webrtc_capture.h"
#include "core/media/webrtc_session.h"

namespace ondrel::rtc {

namespace {

/// Our payload types; when an offer has others, those are taken.
constexpr int soundPayload = 111;
constexpr int picturesPayload = 96;

QString codecOf(const QString& kind, int payload)
{
    return QString(kind == "audio"
                       ? "application/x-rtp,media=audio,encoding-name=OPUS,clock-rate=48000,encoding-params=(string)2,"
                         "payload=%1"
                       : "application/x-rtp,media=video,encoding-name=VP8,clock-rate=90000,payload=%1")
        .arg(payload);
}

QString soundSender()
{
    return QString("appsrc name=source is-live=true do-timestamp=true format=time leaky-type=downstream "
                   "max-bytes=96000 caps=%1 ! queue leaky=downstream max-size-time=200000000 ! audioconvert ! "
                   "audioresample ! opusenc bitrate=48000 ! rtpopuspay name=pay pt=%2 ! capsfilter name=codec "
                   "caps=\"%3\"")
        .arg(Feed::soundCaps)
        .arg(soundPayload)
        .arg(codecOf("audio", soundPayload));
}

/// The pictures come in I420, as the encoder takes them. One encoder thread: with more, each waits for the row above in
/// a busy loop, and on a busy machine that loop was most of what a call cost. A fixed speed, as browsers use: a
/// positive one lets the encoder take up to half of each frame's time, half a core at 720p.
QString picturesSender()
{
    return QString(
               "appsrc name=source is-live=true do-timestamp=true format=time leaky-type=downstream "
               "max-buffers=2 ! queue leaky=downstream max-size-buffers=2 ! "
               "vp8enc deadline=1 cpu-used=-6 end-usage=cbr target-bitrate=1000000 keyframe-max-dist=60 threads=1 ! "
               "rtpvp8pay name=pay pt=%1 picture-id-mode=15-bit ! capsfilter name=codec caps=\"%2\"")
        .arg(picturesPayload)
        .arg(codecOf("video", picturesPayload));
}

/// The sender's transceiver offers exactly its codec, before any media has flowed.
void preferCodec(GstPad* sink, const QString& codec)
{
    GObject* transceiver = nullptr;
    g_object_get(sink, "transceiver", &transceiver, nullptr);
    GstCaps* caps = gst_caps_from_string(codec.toUtf8().constData());
    g_object_set(transceiver, "direction", GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_SENDRECV, "codec-preferences", caps,
                 nullptr);
    gst_caps_unref(caps);
    gst_object_unref(transceiver);
}

} // namespace

void addSender(GstElement* pipeline, GstElement* webrtc, const QString& kind)
{
    const auto chain = gst::parseFragment(kind == "audio" ? soundSender() : picturesSender());
    g_object_set(chain.get(), "name", qPrintable("send_" + kind), nullptr);
    gst_bin_add(GST_BIN(pipeline), chain.get());
    const auto from = gst::own(gst_element_get_static_pad(chain.get(), "src"));
    const auto to = gst::own(gst_element_request_pad_simple(webrtc, "sink_%u"));
    preferCodec(to.get(), codecOf(kind, kind == "audio" ? soundPayload : picturesPayload));
    if (gst_pad_link(from.get(), to.get()) != GST_PAD_LINK_OK)
        throw Error("无法发送媒体");
    gst_element_sync_state_with_parent(chain.get());
}

void meetOffer(GstElement* pipeline, const QList<Media>& media)
{
    const auto webrtc = gst::child(pipeline, "webrtc");
    QStringList met;
    for (const Media& offered : media) {
        if (offered.payload < 0 || (offered.kind != "audio" && offered.kind != "video"))
            continue;
        const QString codec = codecOf(offered.kind, offered.payload);
        const auto sender =
            met.contains(offered.kind) ? nullptr : gst::child(pipeline, qPrintable("send_" + offered.kind));
        met.append(offered.kind);
        if (!sender) {
            GstCaps* caps = gst_caps_from_string(codec.toUtf8().constData());
            GstWebRTCRTPTransceiver* added = nullptr;
            g_signal_emit_by_name(webrtc.get(), "add-transceiver", GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_RECVONLY, caps,
                                  &added);
            if (added)
                gst_object_unref(added);
            gst_caps_unref(caps);
            continue;
        }
        if (offered.payload == (offered.kind == "audio" ? soundPayload : picturesPayload))
            continue;
        g_object_set(gst::child(sender.get(), "pay").get(), "pt", guint(offered.payload), nullptr);
        GstCaps* caps = gst_caps_from_string(codec.toUtf8().constData());
        g_object_set(gst::child(sender.get(), "codec").get(), "caps", caps, nullptr);
        gst_caps_unref(caps);
        const auto from = gst::own(gst_element_get_static_pad(sender.get(), "src"));
        const auto to = gst::own(gst_pad_get_peer(from.get()));
        preferCodec(to.get(), codec);
    }
}

void feed(GstElement* pipeline, Feed& feed, const void* connection)
{
    const auto sourceOf = [pipeline](const char* chain) {
        const auto sender = gst::child(pipeline, chain);
        return sender ? gst::child(sender.get(), "source") : nullptr;
    };
    feed.attach(connection, sourceOf("send_audio"), sourceOf("send_video"));
}

} // namespace ondrel::rtc
