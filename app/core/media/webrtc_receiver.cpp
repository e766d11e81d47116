#include "core/media/webrtc_receiver.h"

#include "core/common/log.h"
#include "core/media/pcm_audio.h"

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
    // The speaker plays in a pipeline of its own: one that fails or stops leaves the connection as it is.
    if (media == "audio")
        return QString("queue ! rtpopusdepay ! opusdec plc=true ! audioconvert ! audioresample ! "
                       "level name=energy interval=%1 ! audioconvert ! audioresample ! "
                       "audio/x-raw,format=S16LE,rate=%2,channels=%3,layout=interleaved ! "
                       "appsink name=%4 sync=false max-buffers=1 drop=true enable-last-sample=false")
            .arg(1'000'000'000 / reportsPerSecond)
            .arg(RemoteStream::soundRate)
            .arg(RemoteStream::soundChannels)
            .arg(RemoteStream::soundName);
    // Keyframes are asked for by the depayloader, which knows when pictures were lost.
    if (media == "video" && !hasVideo)
        return QString("queue ! rtpvp8depay request-keyframe=true wait-for-keyframe=true ! vp8dec ! %1 sync=false")
            .arg(gst::frameSink);
    return "fakesink async=false";
}

} // namespace

std::shared_ptr<RemoteStream> RemoteStream::make()
{
    return {new RemoteStream(), [](RemoteStream* gone) { deleteNow(gone); }};
}

QString RemoteStream::receive(GstElement* webrtc, GstPad* pad)
{
    auto* pipeline = GST_ELEMENT(GST_ELEMENT_PARENT(webrtc));
    const QString media = mediaOf(pad);
    const bool hasVideo = gst::child(pipeline, videoName) != nullptr;
    try {
        const auto chain = gst::parseFragment(decoderOf(media, hasVideo));
        if (media == "video" && !hasVideo)
            g_object_set(chain.get(), "name", videoName, nullptr);
        gst_bin_add(GST_BIN(pipeline), chain.get());
        const auto sink = gst::own(gst_element_get_static_pad(chain.get(), "sink"));
        if (gst_pad_link(pad, sink.get()) != GST_PAD_LINK_OK)
            throw Error("无法接收媒体");
        gst_element_sync_state_with_parent(chain.get());
    } catch (const Error& error) {
        debugLog("WebRTC 无法播放收到的媒体: %1", error.message());
        return {};
    }
    return media == "audio" || (media == "video" && !hasVideo) ? media : QString();
}

void RemoteStream::play(GstElement* pipeline, PcmPlayback::Feed feed)
{
    if (gst::child(pipeline, soundName))
        gst::handleBytes(pipeline, soundName, std::move(feed));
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
