#pragma once

#include "core/media/livekit_client.h"
#include "shared/widgets/images/frame_view.h"

namespace ondrel {

class LiveKitService;

/// One video of the meeting, fitted whole on black and decoded off the UI thread at the size shown. It is keyed by
/// the publication: showing the same one again keeps its pictures, another one starts afresh.
class MeetingVideoView : public FrameView {
public:
    MeetingVideoView();

    /// A remote publication, or the own camera (mirrored) when `isOwnCamera`.
    void show(const LiveKitService& service, const QString& sid, bool isOwnCamera);
    /// Lets the video go.
    void clear();
    /// The publication shown; empty when none.
    const QString& key() const { return m_key; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QSize decodeSize() const;

    QString m_key;
    QObject* m_owner = nullptr;
    livekit::VideoFrames* m_frames = nullptr;
};

} // namespace ondrel
