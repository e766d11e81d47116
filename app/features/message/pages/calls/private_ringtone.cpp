/*
 * Plays the ring from a file copied out of the resources. start() creates the player, and play()
 * prepares it in the background and then follows its position and state; stop() cancels that
 * preparation and deletes the player.
 */
#include "features/message/pages/calls/private_ringtone.h"

#include "core/common/log.h"
#include "core/platform/app_paths.h"

#include <QFile>

namespace ondrel {

namespace {

constexpr const char* asset = ":/assets/audio/media_pone.mp3";

/// The player reads files, not resources: the ring is copied out once.
QString ringFile()
{
    const QString path = AppPaths::temporary() + "/media_pone.mp3";
    if (!QFile::exists(path) && !QFile::copy(asset, path))
        throw Error("the ring tone cannot be copied");
    return path;
}

} // namespace

void PrivateRingtone::start()
{
    if (m_stopped || m_player)
        return;
    m_player = new MediaPlayer(MediaPlayer::Output::Sound);
    m_player->setParent(this);
    m_player->setLooping(true);
    play();
}

Task<> PrivateRingtone::play()
{
    co_await m_preparing.restart();
    try {
        const QString path = co_await runInBackground(ringFile);
        co_await m_player->open(path);
    } catch (const std::exception& error) {
        debugLog("The ring tone cannot play: %1", errorText(error));
        co_return;
    }
    m_player->playback().listen(this, [this, last = std::chrono::milliseconds(0)](const Playback& now) mutable {
        // A position below the last one means that the loop has begun again: 2900 ms and then 40
        // ms add one round.
        if (now.position < last)
            ++m_rounds;
        last = now.position;
        // The system may pause it; a ring goes on until the call stops it.
        if (now.isOpen && !now.isPlaying)
            m_player->play();
    });
    m_player->play();
}

void PrivateRingtone::stop()
{
    m_stopped = true;
    // Cancelled before the player goes, since a play() resumed later would find m_player null.
    m_preparing.cancel();
    if (MediaPlayer* player = std::exchange(m_player, nullptr)) {
        player->close();
        deleteNow(player);
    }
}

} // namespace ondrel
