/*
 * Wraps a GStreamer playbin in a player whose state the interface can watch. Opening builds a
 * fresh pipeline, waits until it is paused, reads position and duration, and only then marks the
 * playback open. Commands are posted to the pipeline, while its messages and a timer bring the
 * progress back. Changes to playing and buffering go through one method, which starts or pauses
 * the pipeline when their combination flips. Closing drops the pipeline and resets everything but
 * the volume and looping.
 */
#include "core/media/media_player.h"

#include "core/media/media_devices.h"
#include "core/media/pipeline.h"

#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace ondrel {

namespace {

using std::chrono::milliseconds;

/// Whatever is no web address is a path, so an address from a message cannot name one of GStreamer's other sources.
QByteArray uriOf(const QString& source)
{
    const QUrl url(source);
    const bool isWeb = url.scheme() == u"http" || url.scheme() == u"https";
    return (isWeb ? url : QUrl::fromLocalFile(QFileInfo(source).absoluteFilePath())).toEncoded();
}

gst::Ref<GstElement> buildPlayer(const QByteArray& uri, MediaPlayer::Output output, const QString& speaker)
{
    auto player = gst::parse("playbin");
    g_object_set(player.get(), "uri", uri.constData(), nullptr);
    const bool sounds = output != MediaPlayer::Output::Picture;
    const bool shows = output != MediaPlayer::Output::Sound;
    // Left without a sink, playbin tries the system's devices even for a stream that is switched off.
    g_object_set(player.get(), "audio-sink", gst::parseFragment(sounds ? speaker : "fakesink").get(), "video-sink",
                 gst::parseFragment(shows ? gst::frameSink : "fakesink").get(), nullptr);
    const QByteArray flags =
        QByteArray("soft-volume+native-video") + (sounds ? "+audio" : "") + (shows ? "+video" : "");
    // Setting the flags replaces playbin's defaults, so anything not named here, such as
    // subtitles, stays off. Output::Sound gives "soft-volume+native-video+audio".
    gst_util_set_object_arg(G_OBJECT(player.get()), "flags", flags.constData());
    return player;
}

gst::Ref<GstElement> videoSinkOf(GstElement* player)
{
    GstElement* sink = nullptr;
    // Reading an object property hands out a new reference, which the returned owner releases.
    g_object_get(player, "video-sink", &sink, nullptr);
    return gst::own(sink);
}

template <class Query>
std::optional<milliseconds> queryTime(GstElement* player, Query query)
{
    gint64 time = -1;
    if (!query(player, GST_FORMAT_TIME, &time) || time < 0)
        return std::nullopt;
    // Nanoseconds are cut to whole milliseconds: 1,999,999 ns gives 1 ms.
    return milliseconds(time / GST_MSECOND);
}

} // namespace

MediaPlayer::MediaPlayer(Output output) : m_output(output) {}

MediaPlayer::~MediaPlayer()
{
    // It is a member of many a page: its coroutines end before its own members go.
    endLife(this);
}

Task<> MediaPlayer::open(QString source)
{
    close();
    m_pipeline = makeOwned<Pipeline>([uri = uriOf(source), output = m_output, speaker = MediaDevices::speaker()] {
        return buildPlayer(uri, output, speaker);
    });
    // From here the coroutine depends on this pipeline, so a close() or another open() that drops
    // it also ends the loading.
    co_await bindTo(m_pipeline.get());
    if (m_output != Output::Sound)
        m_pipeline->showFramesOf(&videoSinkOf);
    m_pipeline->frames.listen(this, [this](const QImage& frame) {
        // Stored before it is published, so a listener that calls frame() gets the same picture.
        m_frame = frame;
        frames.publish(frame);
    });
    m_pipeline->messages.listen(this, [this](GstMessage* message) {
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_BUFFERING) {
            int percent = 100;
            gst_message_parse_buffering(message, &percent);
            change([percent](Playback& now) { now.isBuffering = percent < 100; });
        } else if (m_playback->isOpen) {
            // Other messages can mean that a seek has finished or the duration has changed, so
            // progress is read even while the timer rests.
            readProgress();
        }
    });
    m_pipeline->ended.listen(this, [this] { onEnd(); });
    // A new playbin knows nothing of the volume set earlier.
    setVolume(m_volume);
    m_pipeline->failed.listen(this, [this](const QString& reason) {
        // A failure during loading reaches the caller of open() as an exception and must not be
        // published as well.
        if (!m_playback->isOpen)
            return;
        close();
        failed.publish(reason);
    });

    try {
        co_await m_pipeline->reach(GST_STATE_PAUSED);
        co_await readProgress();
        // A failure that came during the progress query was ignored by the listener above, as the
        // player was not open yet; it is thrown here.
        m_pipeline->throwIfFailed();
    } catch (const Error&) {
        close();
        throw;
    }
    m_playback.update([](Playback& now) { now.isOpen = true; });
}

void MediaPlayer::close()
{
    // The timer and the query both use the pipeline, so they stop before it goes.
    m_progressTimer.stop();
    m_progressQuery.cancel();
    m_pipeline.reset();
    m_frame = {};
    m_atEnd = false;
    m_playback.set({});
}

void MediaPlayer::play()
{
    if (!m_playback->isOpen)
        return;
    if (m_atEnd)
        seek(0ms);
    change([](Playback& now) { now.isPlaying = true; });
}

void MediaPlayer::pause()
{
    // Needs no check for an open source: a closed player does not run before or after this edit,
    // so change() leaves the missing pipeline alone.
    change([](Playback& now) { now.isPlaying = false; });
}

void MediaPlayer::seek(milliseconds position)
{
    if (!m_playback->isOpen)
        return;
    const milliseconds duration = m_playback->duration;
    // With a duration of 5000 ms, 7000 becomes 5000 and -200 becomes 0. While the duration is
    // unknown (zero), only the lower bound holds.
    position = std::max(0ms, duration > 0ms ? std::min(position, duration) : position);
    m_atEnd = false;
    // An answer on its way would pull the position back.
    m_progressQuery.cancel();
    m_pipeline->post([position](GstElement* player) {
        gst_element_seek_simple(player, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                position.count() * GST_MSECOND);
    });
    // The target shows at once, without waiting for the pipeline to get there.
    m_playback.update([position](Playback& now) { now.position = position; });
}

void MediaPlayer::setVolume(double volume)
{
    m_volume = std::clamp(volume, 0.0, 1.0);
    if (m_pipeline)
        m_pipeline->post([level = m_volume](GstElement* player) { g_object_set(player, "volume", level, nullptr); });
}

void MediaPlayer::change(const std::function<void(Playback&)>& edit)
{
    // The pipeline runs only when playing is wanted and no buffering holds it up. At 40 percent
    // buffered it is paused while isPlaying stays true, so 100 percent starts it again without
    // another play().
    const auto runs = [](const Playback& playback) { return playback.isPlaying && !playback.isBuffering; };
    Playback next = m_playback.get();
    edit(next);
    if (runs(next) && !runs(m_playback.get())) {
        m_pipeline->setState(GST_STATE_PLAYING);
        m_progressTimer.every(100ms);
    } else if (!runs(next) && runs(m_playback.get())) {
        m_pipeline->setState(GST_STATE_PAUSED);
        m_progressTimer.stop();
    }
    m_playback.set(next);
}

void MediaPlayer::onEnd()
{
    if (m_looping) {
        seek(0ms);
        return;
    }
    m_atEnd = true;
    m_progressQuery.cancel();
    // A listener to the playback may delete the player during the change below.
    const QPointer<MediaPlayer> alive(this);
    change([](Playback& now) {
        now.isPlaying = false;
        // Progress is polled, so the last position falls short: 4980 of 5000 ms becomes 5000 for
        // both. With an unknown duration, both become 4980.
        now.position = now.duration = std::max(now.position, now.duration);
    });
    if (alive)
        ended.publish();
}

Task<> MediaPlayer::readProgress()
{
    co_await bindTo(&m_progressQuery);
    const auto [position, duration] = co_await m_pipeline->ask([](GstElement* player) {
        return std::pair(queryTime(player, gst_element_query_position), queryTime(player, gst_element_query_duration));
    });
    // An answer that arrives after the end would undo the final position.
    if (m_atEnd)
        co_return;
    m_playback.update([&](Playback& now) {
        // A query that failed keeps the value known before.
        now.position = position.value_or(now.position);
        now.duration = duration.value_or(now.duration);
    });
}

Task<VideoInfo> probeVideo(QString source)
{
    MediaPlayer player(MediaPlayer::Output::Picture);
    co_await player.open(source);
    // A source with sound but no picture opens without error and is turned away here.
    if (player.frame().isNull())
        throw Error("无法读取视频画面");
    // A copy, so that the picture does not keep the decoder's buffers alive.
    co_return VideoInfo{player.frame().size(), player.playback()->duration, player.frame().copy()};
}

} // namespace ondrel
