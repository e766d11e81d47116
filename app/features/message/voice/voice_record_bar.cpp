/*
 * Runs a press-and-hold recording through the phases Idle, Starting, Recording and Finishing.
 * Mouse and keyboard both lead to startRecording and release, while losing focus or hiding goes
 * through abandon. Starting waits on the permission and the recorder, so a release in that time
 * just clears `m_pressed`, and startRecording acts on it when it resumes. setPhase alone sets the
 * ticker and the indicator, so they match the phase.
 */
#include "features/message/voice/voice_record_bar.h"

#include "core/platform/app_paths.h"
#include "core/platform/haptics.h"
#include "core/platform/permission_util.h"
#include "features/message/voice/recording_indicator.h"
#include "shared/kit/paint.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/toast_util.h"

#include <QFileInfo>
#include <QMouseEvent>

namespace ondrel {

namespace {

constexpr int barHeight = 38;
constexpr int cancelDistance = 60;
constexpr int longestSeconds = 59;
constexpr qint64 smallestFile = 200;

} // namespace

ChatVoiceRecordBar::ChatVoiceRecordBar(OnSend onSend) : m_onSend(std::move(onSend))
{
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    m_recorder.level().listen(this, [this](double level) {
        if (m_indicator)
            m_indicator->setLevel(level);
    });
}

ChatVoiceRecordBar::~ChatVoiceRecordBar()
{
    // The indicator is a child of the window, not of this bar, and would outlive it.
    deleteNow(m_indicator);
}

Task<> ChatVoiceRecordBar::startRecording()
{
    // Also turns away a new press while the last recording is still being finished.
    if (m_phase != Phase::Idle)
        co_return;
    if (callInProgressProvider().get())
        co_return ToastUtil::show("通话中，无法发送语音消息");
    // Set before the first wait, so that a release during it is not overwritten.
    m_pressed = true;
    m_cancelling = false;
    m_seconds = 0;
    setPhase(Phase::Starting);
    try {
        if (!co_await PermissionUtil::requestMicrophone()) {
            m_pressed = false;
            ToastUtil::show("请开启麦克风权限以发送语音消息");
        }
        // The press may have ended while the permission was asked; then the recorder is not
        // started.
        if (m_pressed)
            co_await m_recorder.start(AppPaths::temporary() + "/voice_" + QString::number(nowMs()) + ".m4a");
    } catch (const std::exception& error) {
        m_pressed = false;
        ToastUtil::show("开始录音失败: " + errorText(error));
    }
    // Asked once more, since the release may also have come while the recorder started. Refusal
    // and failure clear the flag too and end in the same cancel.
    if (m_pressed)
        Haptics::play(Haptics::Kind::MediumImpact);
    else
        m_recorder.cancel();
    setPhase(m_pressed ? Phase::Recording : Phase::Idle);
}

void ChatVoiceRecordBar::tick()
{
    // The 59th tick ends the recording as if the user had let go, so one marked for cancelling is
    // dropped instead of sent.
    if (++m_seconds < longestSeconds)
        return;
    if (!m_cancelling)
        ToastUtil::show("录音已达上限，已自动发送");
    release();
}

void ChatVoiceRecordBar::setCancelling(bool cancelling)
{
    // Moves without a press and moves that change nothing stop here, so the haptic plays once per
    // crossing.
    if (!m_pressed || cancelling == m_cancelling)
        return;
    m_cancelling = cancelling;
    Haptics::play(Haptics::Kind::Selection);
    showState();
}

void ChatVoiceRecordBar::release()
{
    m_pressed = false;
    // While Starting, clearing the flag is enough. The later release of a button or key after the
    // time limit also ends here.
    if (m_phase != Phase::Recording)
        return;
    // The seconds are whole ticks, so letting go before the first tick counts as too short.
    if (!m_cancelling && m_seconds > 0) {
        finishAndSend();
        return;
    }
    if (!m_cancelling)
        ToastUtil::show("说话时间太短");
    m_recorder.cancel();
    setPhase(Phase::Idle);
}

void ChatVoiceRecordBar::abandon()
{
    // Must come before the release, which would otherwise send the recording.
    m_cancelling = true;
    release();
}

Task<> ChatVoiceRecordBar::finishAndSend()
{
    setPhase(Phase::Finishing);
    // Returns to Idle on every way out, also when stopping or sending throws; otherwise no new
    // recording could start.
    const Finally idle(this, [this] { setPhase(Phase::Idle); });
    try {
        const QString path = co_await m_recorder.stop();
        if (path.isEmpty())
            co_return;
        // A file under 200 bytes counts as holding no sound. It is deleted here because it is not
        // handed on.
        if (QFileInfo(path).size() < smallestFile) {
            QFile::remove(path);
            co_return ToastUtil::show("说话时间太短或未录入声音");
        }
        m_onSend(path, m_seconds);
    } catch (const std::exception& error) {
        ToastUtil::show("保存录音失败: " + errorText(error));
    }
}

void ChatVoiceRecordBar::setPhase(Phase phase)
{
    m_phase = phase;
    if (phase == Phase::Recording) {
        m_ticker.every(scaled(1s));
        m_indicator = new RecordingIndicator(window());
    } else {
        // Every other phase takes the card down, so it is gone before the file is finished.
        m_ticker.stop();
        deleteNow(m_indicator);
    }
    showState();
}

void ChatVoiceRecordBar::showState()
{
    // A new card learns of a cancel that was made while the recorder was still starting.
    if (m_indicator)
        m_indicator->setCancelling(m_cancelling);
    m_highlight.animateTo(m_phase == Phase::Recording, 100ms);
    update();
}

QString ChatVoiceRecordBar::label() const
{
    if (m_phase != Phase::Recording)
        return "按住说话";
    return m_cancelling ? "松开手指，取消发送" : "松开 结束";
}

void ChatVoiceRecordBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Scene coordinates are relative to the window, so the distance holds when the pointer leaves
    // the bar.
    m_startY = event->scenePosition().y();
    startRecording();
}

void ChatVoiceRecordBar::mouseMoveEvent(QMouseEvent* event)
{
    // With a press at 500, a pointer at 439 cancels and one at 440 does not; sliding back down
    // takes the cancel back.
    setCancelling(m_startY - event->scenePosition().y() > cancelDistance);
}

void ChatVoiceRecordBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        release();
}

void ChatVoiceRecordBar::keyPressEvent(QKeyEvent* event)
{
    // Without a press, Escape falls through to the next branch and is ignored, so that a parent
    // can use it.
    if (event->key() == Qt::Key_Escape && m_pressed)
        abandon();
    else if (event->key() != Qt::Key_Space)
        event->ignore();
    else if (!event->isAutoRepeat())
        startRecording();
}

void ChatVoiceRecordBar::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        release();
}

void ChatVoiceRecordBar::paintEvent(QPaintEvent*)
{
    const bool isRecording = m_phase == Phase::Recording;
    const ThemeColor accent = isRecording && m_cancelling ? colors::danger : colors::primary;
    const double share = m_highlight.value();
    SmoothPainter painter(this);
    fillRounded(painter, rect(), barHeight / 2.0, mix(colors::field, accent.faded(0.14), share));
    // Focus gives the full accent even at rest, which marks the bar for keyboard users.
    strokeRounded(painter, rect(), barHeight / 2.0, mix(colors::outline, accent, hasFocus() ? 1 : share),
                  0.5 + share / 2);
    paintText(painter, rect(), label(), styles::body.bold().in(isRecording ? accent : colors::text), Qt::AlignHCenter);
}

} // namespace ondrel
