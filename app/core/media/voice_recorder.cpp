/*
 * Records one take at a time and publishes its peak level. `m_recording` holds the current take:
 * start() replaces it, stop() moves it out to finish the file, and cancel() drops it.
 */
#include "core/media/voice_recorder.h"

#include "core/media/pipeline.h"

#include <span>

namespace ondrel {

namespace {

std::optional<double> peakOf(GstMessage* message)
{
    if (!gst_message_has_name(message, "level"))
        return std::nullopt;
    const GValue* field = gst_structure_get_value(gst_message_get_structure(message), "peak");
    const auto* channels = static_cast<const GValueArray*>(g_value_get_boxed(field));
    // Starting at the floor turns minus infinity into -160; channels at -12 and -9 give -9, and
    // anything above 0 gives 0.
    double peak = VoiceRecorder::silence;
    for (const GValue& channel : std::span(channels->values, channels->n_values))
        peak = std::max(peak, g_value_get_double(&channel));
    return std::min(peak, 0.0);
}

} // namespace

VoiceRecorder::VoiceRecorder() = default;

VoiceRecorder::~VoiceRecorder() = default;

Task<> VoiceRecorder::start(QString path)
{
    cancel();
    m_recording = makeOwned<Recording>(Recording::soundStream("level interval=100000000"), path);
    const Recording* take = m_recording.get();
    m_recording->messages.listen(this, [this](GstMessage* message) {
        if (const auto peak = peakOf(message))
            m_level.set(*peak);
    });
    try {
        co_await m_recording->reach(GST_STATE_PLAYING);
    } catch (const Error&) {
        // During the wait stop() or another start() may have taken this one's place, and a newer
        // take must not be cancelled. The pointer is only compared.
        if (m_recording.get() == take)
            cancel();
        throw;
    }
}

Task<QString> VoiceRecorder::stop()
{
    // Moved out before the wait, so a start() meanwhile cannot touch the take being finished.
    const auto take = std::move(m_recording);
    if (!take)
        co_return QString();
    take->messages.forget(this);
    m_level.set(silence);
    co_return co_await take->finish();
}

void VoiceRecorder::cancel()
{
    m_recording.reset();
    m_level.set(silence);
}

} // namespace ondrel
