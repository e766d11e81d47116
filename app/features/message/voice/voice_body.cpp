/*
 * Turns a voice message into an address and a length, then measures, paints and plays it. The body
 * keeps no playing state: painting compares its id with the shared playing id to choose a moving
 * or a resting wave. A tap hands the address to the player and, if the voice became current,
 * leaves a HostWatcher on the host widget to repaint it and to stop the sound when it hides.
 */
#include "features/message/voice/voice_body.h"

#include "services/message/message_content.h"
#include "services/message/voice_playback.h"
#include "shared/kit/animation.h"
#include "shared/kit/paint.h"
#include "shared/widgets/toast_util.h"

#include <QEvent>
#include <QWidget>

namespace ondrel {

namespace {

constexpr qint64 longestDuration = 9999;
constexpr int waveSize = 20;
constexpr int earpieceSize = 12;
constexpr int earpieceGap = 4;
constexpr int waveSteps = 3;
constexpr auto waveStepTime = 400ms;
constexpr TextStyle lengthStyle{15, colors::otherBubbleText, QFont::DemiBold};

/// Lives while the voice that was started from `host` is current: repaints the host when it begins to sound, and stops
/// it when the host is hidden.
class HostWatcher : public QObject {
public:
    // The host owns the watcher, so it goes with the host if the voice is still current then.
    HostWatcher(QWidget* host, QString audioId) : QObject(host), m_audioId(std::move(audioId))
    {
        host->installEventFilter(this);
        // Each change of the playing id repaints the host, so the wave starts or comes to rest;
        // once another voice or none is current, the watcher removes itself.
        playingAudioIdProvider().listen(this, [this, host] {
            host->update();
            if (!isCurrent())
                dispose(this);
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && isCurrent())
            VoicePlayerManager::stopCurrent();
        // The event is only observed, so the host still gets it.
        return false;
    }

private:
    bool isCurrent() const { return VoicePlayerManager::currentAudioId() == m_audioId; }

    QString m_audioId;
};

/// A dot that sends `step` arcs to the right; the others show faintly.
void paintWave(QPainter& painter, const QRectF& area, int step, const QColor& color)
{
    const QPointF source(area.left() + 4, area.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(source, 1.9, 1.9);
    for (int arc = 1; arc < waveSteps; ++arc) {
        QColor ink = color;
        // Step 0 leaves both arcs faint, step 1 lights the inner one and step 2 both.
        ink.setAlphaF(color.alphaF() * (arc <= step ? 1.f : 0.2f));
        painter.setPen(QPen(ink, 1.9, Qt::SolidLine, Qt::RoundCap));
        // Gives radii of 6 and 11 around the dot.
        const double radius = 1 + 5 * arc;
        // Qt counts arc angles in sixteenths of a degree: this runs from 42 below to 42 above the
        // rightward axis.
        painter.drawArc(QRectF(source, source).adjusted(-radius, -radius, radius, radius), -42 * 16, 84 * 16);
    }
}

} // namespace

VoiceBody::VoiceBody(const ChatMessage& message) : m_audioId(message.id), m_isSelf(message.isSelf)
{
    QString address = message.content.trimmed();
    // The content is either a JSON object or the bare address; text that does not parse to an
    // object stays the address.
    const Json content = address.startsWith(u'{') ? Json::parse(address) : Json();
    if (content.isObject())
        address = content.first("url", "audioUrl", "voiceUrl", "src", "path").text();
    // A missing length becomes 0, and a negative or huge one is held within the range before it is
    // narrowed to int.
    m_durationSeconds = int(std::clamp(content.first("duration", "time", "seconds").integer(), 0LL, longestDuration));
    // A local file of the user's own message wins over the remote address.
    if (const auto local = ownLocalFile(message, content.first("localPath", "local_path").text()))
        m_playUrl = *local;
    else
        m_playUrl = mediaAddress(message, address);
}

QSize VoiceBody::size() const
{
    const int earpiece = voicePlayModeProvider().get() ? earpieceSize + earpieceGap : 0;
    // Grows 6 per second up to 140: 7 seconds give 122, and from 24 seconds on it stays at 220,
    // plus the earpiece if shown.
    return {std::min(m_durationSeconds * 6, 140) + 80 + earpiece, std::max(waveSize, lineHeight(lengthStyle)) + 4};
}

QString VoiceBody::label() const
{
    return QString::number(m_durationSeconds) + u'"';
}

void VoiceBody::paint(QPainter& painter, const QRectF& area, QWidget* host) const
{
    const ThemeColor ink = m_isSelf ? colors::ownBubbleText : colors::otherBubbleText;
    // Own voices run from the right edge.
    double used = 4;
    // Hands out slots from the bubble's starting edge inwards. With an own voice and a right edge
    // at 200, the wave gets 176 to 196, and the next slot ends at 172. The calls must therefore
    // come in drawing order.
    const auto take = [&](double width, double gapAfter) {
        const double left = m_isSelf ? area.right() - used - width : area.left() + used;
        used += width + gapAfter;
        return QRectF(left, area.top(), width, area.height());
    };

    const QRectF wave = take(waveSize, earpieceGap);
    // At rest the last step shows, with both arcs lit.
    int step = waveSteps - 1;
    if (playingAudioIdProvider().get() == m_audioId) {
        // The painter may be shifted within the host, so the wave's place is mapped to the
        // widget's coordinates for the animation's repaints.
        const QRect onHost = painter.worldTransform().mapRect(wave).toAlignedRect();
        // One loop takes 1200 ms; a phase of 0.5 gives 1.5, cut to step 1.
        step = int(loopPhase(host, waveSteps * waveStepTime, onHost) * waveSteps);
    }
    {
        const PainterSaver saver(painter);
        painter.setRenderHint(QPainter::Antialiasing);
        // Mirrors x around the wave's centre, so the arcs open to the left in the same slot; the
        // saver undoes it before the text is drawn.
        if (m_isSelf)
            painter.setWorldTransform(QTransform(-1, 0, 0, 1, 2 * wave.center().x(), 0), true);
        paintWave(painter, wave, step, ink.faded(0.8));
    }
    if (voicePlayModeProvider().get())
        paintIcon(painter, centeredIn(take(earpieceSize, earpieceGap), {earpieceSize, earpieceSize}), "phone_in_talk",
                  ink.faded(0.85));
    used += earpieceGap;
    paintText(painter, take(textWidth(label(), lengthStyle) + 1, 0), label(), lengthStyle.in(ink));
}

void VoiceBody::tap(QWidget* host) const
{
    if (m_playUrl.isEmpty())
        return ToastUtil::show("音频地址无效，无法播放");
    VoicePlayerManager::play(m_playUrl, m_audioId, host, &ToastUtil::show);
    // After a tap that stopped this voice or failed to start it, there is nothing to watch.
    if (VoicePlayerManager::currentAudioId() == m_audioId)
        new HostWatcher(host, m_audioId);
}

} // namespace ondrel
