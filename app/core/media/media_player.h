#pragma once

#include "core/common/clock.h"
#include "core/common/owned.h"
#include "core/common/state.h"
#include "core/common/task.h"

#include <QImage>

namespace ondrel {

class Pipeline;

struct Playback {
    bool isOpen = false;
    bool isPlaying = false;
    /// A stream is waiting for the network; it goes on by itself.
    bool isBuffering = false;
    std::chrono::milliseconds position{};
    /// Zero while unknown.
    std::chrono::milliseconds duration{};

    bool operator==(const Playback&) const = default;
};

/// Plays one sound or video at a time. No call blocks, and a player costs nothing until it is opened.
class MediaPlayer : public QObject {
public:
    enum class Output { Sound, Picture, SoundAndPicture };

    explicit MediaPlayer(Output output = Output::SoundAndPicture);
    ~MediaPlayer() override;

    /// Loads an http(s) address or a file path and leaves it paused at its start, with its duration and first frame
    /// known. Fails with `Error`; a later `open` or `close` cancels it.
    Task<> open(QString source);
    /// Stops and releases the source.
    void close();

    /// From the start again once the end has been reached.
    void play();
    void pause();
    void seek(std::chrono::milliseconds position);
    /// From 0 to 1. This and looping also hold for the sources opened later.
    void setVolume(double volume);
    void setLooping(bool looping) { m_looping = looping; }

    /// Changes ten times a second while playing.
    const State<Playback>& playback() const { return m_playback; }
    /// The newest picture, upright and with square pixels; null for a sound.
    const QImage& frame() const { return m_frame; }

    Stream<QImage> frames;
    Stream<> ended;
    /// An opened source has failed; the player has closed it.
    Stream<QString> failed;

private:
    void onEnd();
    /// Edits the playback and has the pipeline follow it.
    void change(const std::function<void(Playback&)>& edit);
    Task<> readProgress();

    Output m_output;
    Owned<Pipeline> m_pipeline;
    State<Playback> m_playback;
    QImage m_frame;
    double m_volume = 1;
    bool m_looping = false;
    bool m_atEnd = false;
    TaskScope m_progressQuery;
    Timer m_progressTimer{[this] { readProgress(); }};
};

struct VideoInfo {
    QSize size;
    std::chrono::milliseconds duration{};
    QImage firstFrame;
};

/// Reads a video's first frame without playing it. Fails for anything that is no video.
Task<VideoInfo> probeVideo(QString source);

} // namespace ondrel
