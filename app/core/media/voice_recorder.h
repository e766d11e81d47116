#pragma once

#include "core/common/owned.h"
#include "core/common/state.h"
#include "core/common/task.h"

namespace ondrel {

class Recording;

/// Records the microphone as AAC-LC (44.1 kHz, stereo, 128 kbit/s) in an .m4a file. A take that is cancelled, fails or
/// outlives its recorder leaves no file.
class VoiceRecorder : public QObject {
public:
    static constexpr double silence = -160;

    VoiceRecorder();
    ~VoiceRecorder() override;

    /// Done once the microphone is running; fails with `Error`. It cancels a take that is under way.
    Task<> start(QString path);
    /// Completes the file and gives its path; an empty text when nothing was being recorded. Fails when the take
    /// broke off.
    Task<QString> stop();
    void cancel();

    bool isRecording() const { return m_recording != nullptr; }
    /// The input's peak in dBFS, from `silence` to 0, ten times a second.
    const State<double>& level() const { return m_level; }

private:
    Owned<Recording> m_recording;
    State<double> m_level{silence};
};

} // namespace ondrel
