#include "core/media/webrtc_receiver.h"

#include "core/common/log.h"
#include "core/media/media_devices.h"

#include <span>

namespace ondrel::rtc {

namespace {

/// The level element reports five times a second; the energy is the mean of the last second.
constexpr int reportsPerSecond = 5;

QString mediaOf(GstPad* pad)
{
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    const QString media = caps && gst_caps_get_size(caps) > 0
                              ? QString::fromUtf8(gst_structure_get_string(gst_caps_get_structure(caps, 0), "media"))
                              : QString();
    if (caps)
        gst_caps_unref(caps);
    return media;
}

QString decoderOf(const QString& media, bool hasVideo)
{
    // The speaker comes after it, started on its own.
    if (media == "audio")
        return QString("queue ! rtpopusdepay ! opusdec plc=true ! audioconvert ! audioresample ! "
                       "level name=energy interval=%1")
            .arg(1'000'000'000 / reportsPerSecond);
    // Keyframes are asked for by the depayloader, which knows when pictures were lost.
    if (media == "video" && !hasVideo)
        return QString("queue ! rtpvp8depay request-keyframe=true wait-for-keyframe=true ! vp8dec ! %1 sync=false")
            .arg(gst::frameSink);
    return "fakesink async=false";
}

struct Speaker {
    gst::Ref<GstElement> element;
    /// Why the sound goes nowhere, in the user's words; empty when the speaker plays it.
    QString failure;
};

/// The first error that `bus` holds, in GStreamer's words.
QString errorOn(GstBus* bus)
{
    GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
    if (!message)
        return "no reason given";
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    gst_message_unref(message);
    const QString text = error ? QString::fromUtf8(error->message) : "no reason given";
    if (error)
        g_error_free(error);
    return text;
}

/// The speaker of `MediaDevices`, started as far as it goes before the first sound. One that does not start is not
/// the connection's failure: the sound then goes to a silent sink and the pictures go on.
Speaker startSpeaker()
{
    const auto silent = [](const QString& detail) {
        return Speaker{gst::parseFragment("fakesink sync=true"), MediaDevices::speakerFailure(detail)};
    };
    gst::Ref<GstElement> speaker;
    try {
        speaker = gst::parseFragment(MediaDevices::speaker());
    } catch (const Error& error) {
        return silent(error.message());
    }
    // Outside the pipeline, what it reports goes to a bus of its own.
    const auto bus = gst::own(gst_bus_new());
    gst_element_set_bus(speaker.get(), bus.get());
    const bool started = gst_element_set_state(speaker.get(), GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE;
    gst_element_set_state(speaker.get(), started ? GST_STATE_READY : GST_STATE_NULL);
    gst_element_set_bus(speaker.get(), nullptr);
    if (started)
        return {std::move(speaker), {}};
    return silent(errorOn(bus.get()));
}

void link(GstPad* from, GstElement* to)
{
    const auto sink = gst::own(gst_element_get_static_pad(to, "sink"));
    if (gst_pad_link(from, sink.get()) != GST_PAD_LINK_OK)
        throw Error("无法接收媒体");
}

} // namespace

std::shared_ptr<RemoteStream> RemoteStream::make()
{
    return {new RemoteStream(), [](RemoteStream* gone) { deleteNow(gone); }};
}

RemoteStream::Received RemoteStream::receive(GstElement* webrtc, GstPad* pad)
{
    auto* pipeline = GST_ELEMENT(GST_ELEMENT_PARENT(webrtc));
    const QString media = mediaOf(pad);
    const bool hasVideo = gst::child(pipeline, videoName) != nullptr;
    Received received;
    try {
        const auto chain = gst::parseFragment(decoderOf(media, hasVideo));
        if (media == "video" && !hasVideo)
            g_object_set(chain.get(), "name", videoName, nullptr);
        gst_bin_add(GST_BIN(pipeline), chain.get());
        if (media == "audio") {
            Speaker speaker = startSpeaker();
            received.speakerFailure = speaker.failure;
            gst_bin_add(GST_BIN(pipeline), speaker.element.get());
            link(gst::own(gst_element_get_static_pad(chain.get(), "src")).get(), speaker.element.get());
            gst_element_sync_state_with_parent(speaker.element.get());
        }
        link(pad, chain.get());
        gst_element_sync_state_with_parent(chain.get());
    } catch (const Error& error) {
        debugLog("WebRTC 无法播放收到的媒体: %1", error.message());
        return received;
    }
    if (media == "audio" || (media == "video" && !hasVideo))
        received.kind = media;
    return received;
}

bool RemoteStream::add(const QString& kind)
{
    bool& has = kind == "video" ? m_hasVideo : m_hasAudio;
    return kind == "audio" || kind == "video" ? !std::exchange(has, true) : false;
}

void RemoteStream::hear(GstMessage* message)
{
    if (!gst_message_has_name(message, "level"))
        return;
    const GValue* field = gst_structure_get_value(gst_message_get_structure(message), "rms");
    const auto* channels = static_cast<const GValueArray*>(g_value_get_boxed(field));
    if (!channels || channels->n_values == 0)
        return;
    double power = 0;
    for (const GValue& channel : std::span(channels->values, channels->n_values))
        power += std::pow(10.0, g_value_get_double(&channel) / 10);
    m_energies.push_back(power / channels->n_values);
    if (m_energies.size() > reportsPerSecond)
        m_energies.pop_front();
    setAudioEnergy(std::accumulate(m_energies.begin(), m_energies.end(), 0.0) / double(m_energies.size()));
}

} // namespace ondrel::rtc
