/*
 * Plays the click and message sounds and the tab vibration, each governed by a switch kept in
 * secure storage. One process-wide Feedback holds the switches, the two effects and the stream
 * that reports which sound was due. An effect writes its bytes to a temporary file when that file
 * is missing, then opens and plays it. The public functions check the switches first and handle a
 * failed playback themselves.
 */
#include "services/feedback/feedback_util.h"

#include "core/common/log.h"
#include "core/common/owned.h"
#include "core/common/process_wide.h"
#include "core/media/media_player.h"
#include "core/network/secure_storage_helper.h"
#include "core/platform/app_paths.h"
#include "core/platform/haptics.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QFile>
#include <QSaveFile>

#include <cmath>
#include <numbers>

namespace ondrel {

namespace {

// The initial value holds until the stored one has been read, so early callers may see the
// default.
class StoredSwitch : public QObject {
public:
    StoredSwitch(const char* key, bool initial) : state(initial), m_key(key)
    {
        state.listen(this, [this](bool on) {
            // What the user sets holds over a stored value that is still on its way.
            cancelTasks(this);
            SecureStorageHelper::write(m_key, on ? "true" : "false");
        });
        load();
    }

    State<bool> state;

private:
    Task<> load()
    {
        // With nothing stored the initial value stays; a stored value other than "true" switches
        // off.
        if (const auto stored = co_await SecureStorageHelper::read(m_key))
            state.set(*stored == u"true");
    }

    // Only the pointer is kept, so the key must outlive the switch, as a literal does.
    const char* m_key;
};

/// A drop of water: 80 ms of a rising chirp that dies away, as a WAV file.
QByteArray synthesiseClick()
{
    constexpr quint32 rate = 44100;
    constexpr double length = 0.08;
    // 44100 samples a second for 0.08 s; at two bytes each, the data chunk is 7056 bytes.
    constexpr quint32 count = 3528;
    constexpr quint16 sampleSize = 2;

    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << 36 + count * sampleSize;
    out.writeRawData("WAVEfmt ", 8);
    // QDataStream writes each value at the width of its type, so the types here are the header's
    // layout: the byte rate of 88200 takes four bytes, sampleSize takes two.
    out << quint32(16) << quint16(1) /* PCM */ << quint16(1) /* mono */ << rate << rate * sampleSize << sampleSize
        << quint16(16);
    out.writeRawData("data", 4);
    out << count * sampleSize;
    for (quint32 i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        // The pitch is the slope of the whole phase, so it climbs from 550 to 1210 Hz, not to 880.
        // The peak is half of the 16-bit range, and by the end the decay leaves under one percent
        // of it.
        out << qint16(std::sin(2 * std::numbers::pi * (550 + 330 * t / length) * t) * std::exp(-60 * t) * 16384);
    }
    return wav;
}

QByteArray readTip()
{
    QFile asset(":/assets/audio/tip.mp3");
    return asset.open(QFile::ReadOnly) ? asset.readAll() : QByteArray();
}

/// A short sound that is played from a file in the temporary folder. Playing it again cuts it off.
class Effect : public QObject {
public:
    using Content = QByteArray (*)();

    Effect(const char* fileName, Content content, double volume) : m_fileName(fileName), m_content(content)
    {
        m_player.setVolume(volume);
        // An open player would keep the sound device awake.
        m_player.ended.listen(this, [this] { m_player.close(); });
    }

    Task<> play()
    {
        co_await m_playing.restart();
        // The job works on copies, not on the object's members. The path is empty at first, so the
        // first play writes the file; later ones reuse it unless it has been deleted.
        m_path = co_await runInBackground([known = m_path, name = m_fileName, content = m_content] {
            return QFile::exists(known) ? known : save(AppPaths::temporary() + '/' + name, content());
        });
        co_await m_player.open(m_path);
        m_player.play();
    }

private:
    static QString save(const QString& path, const QByteArray& bytes)
    {
        // The bytes reach the path only on commit, so a failed write leaves no partial file for
        // the existence check to accept.
        QSaveFile file(path);
        if (!file.open(QFile::WriteOnly) || file.write(bytes) < 0 || !file.commit())
            throw Error(file.errorString());
        return path;
    }

    const char* m_fileName;
    Content m_content;
    QString m_path;
    MediaPlayer m_player{MediaPlayer::Output::Sound};
    TaskScope m_playing;
};

struct Feedback {
    StoredSwitch tipSound{"notification_sound", true};
    StoredSwitch clickSound{"feedback_sound", false};
    StoredSwitch vibration{"feedback_vibration", false};
    Stream<FeedbackUtil::Sound> sounds;
    EndsFirst<Effect> click{"water_click.wav", &synthesiseClick, 0.5};
    EndsFirst<Effect> tip{"tip.mp3", &readTip, 0.6};
    // Starts out expired, so the first tip is not held back.
    QDeadlineTimer tipPause;
};

Feedback& feedback()
{
    static ProcessWide<Feedback> one;
    return one.get();
}

} // namespace

State<bool>& notificationSoundProvider()
{
    return feedback().tipSound.state;
}

State<bool>& feedbackSoundProvider()
{
    return feedback().clickSound.state;
}

State<bool>& feedbackVibrationProvider()
{
    return feedback().vibration.state;
}

// Builds the shared state early, which starts reading the stored switches before a sound is
// wanted.
void FeedbackUtil::init()
{
    feedback();
}

Task<> FeedbackUtil::triggerTabClick()
{
    if (feedbackVibrationProvider().get())
        Haptics::play(Haptics::Kind::Selection);
    if (!feedbackSoundProvider().get())
        co_return;
    // A click that cannot be played is published as SystemClick instead, so listeners can tell the
    // two apart.
    const bool played = co_await succeeds(feedback().click.play());
    feedback().sounds.publish(played ? Sound::Click : Sound::SystemClick);
}

Task<> FeedbackUtil::playMessageTip()
{
    if (!notificationSoundProvider().get() || !feedback().tipPause.hasExpired())
        co_return;
    // Set before the first suspension, so a burst of messages sounds once: with a pause of 2 s, a
    // tip at 0 s silences those at 0.5 s and 1.9 s. A failed playback uses up the pause too.
    feedback().tipPause.setRemainingTime(scaled(2s), Qt::PreciseTimer);
    try {
        co_await feedback().tip.play();
        feedback().sounds.publish(Sound::Tip);
    } catch (const Error& error) {
        debugLog("playMessageTip error: %1", errorText(error));
    }
}

const Stream<FeedbackUtil::Sound>& FeedbackUtil::sounds()
{
    return feedback().sounds;
}

} // namespace ondrel
