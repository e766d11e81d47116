#pragma once

#include "core/common/clock.h"
#include "core/media/voice_recorder.h"
#include "shared/kit/animation.h"
#include "shared/kit/painted_parts.h"

#include <QPointer>
#include <QWidget>

namespace ondrel {

class RecordingIndicator;

/// Hold to talk, release to send, slide up to cancel; or Space and Esc. It is 38 high. Hiding it drops a running
/// recording.
class ChatVoiceRecordBar : public QWidget, public PaintedParts {
public:
    /// The file is the caller's from then on.
    using OnSend = std::function<void(QString path, int seconds)>;

    explicit ChatVoiceRecordBar(OnSend onSend);
    ~ChatVoiceRecordBar() override;

    QList<PaintedPart> paintedParts() const override { return {{label(), rect()}}; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent*) override { abandon(); }
    void hideEvent(QHideEvent*) override { abandon(); }
    void paintEvent(QPaintEvent*) override;

private:
    enum class Phase { Idle, Starting, Recording, Finishing };

    Task<> startRecording();
    void tick();
    void setCancelling(bool cancelling);
    void release();
    void abandon();
    Task<> finishAndSend();
    void setPhase(Phase phase);
    void showState();
    QString label() const;

    OnSend m_onSend;
    VoiceRecorder m_recorder;
    Phase m_phase = Phase::Idle;
    bool m_pressed = false;
    bool m_cancelling = false;
    int m_seconds = 0;
    double m_startY = 0;
    QPointer<RecordingIndicator> m_indicator;
    Tween m_highlight{this};
    Timer m_ticker{[this] { tick(); }};
};

} // namespace ondrel
