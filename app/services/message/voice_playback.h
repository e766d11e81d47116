#pragma once

#include "core/common/state.h"
#include "core/common/task.h"

namespace ondrel {

/// The id of the voice that can be heard now.
const State<std::optional<QString>>& playingAudioIdProvider();

/// The one player of voice notes. It stops when the application loses the user's attention or the account changes.
namespace VoicePlayerManager {

/// Stops the voice before; with the id of that voice, it does nothing more. `address` is a web address or a local file
/// that the caller trusts. `onError` is told only while `owner` lives.
void play(const QString& address, const QString& audioId, const QObject* owner, std::function<void(QString)> onError);
void stopCurrent();
/// The voice that plays or is about to.
std::optional<QString> currentAudioId();

} // namespace VoicePlayerManager

namespace VoiceCacheManager {

/// The file of a remote voice, which is downloaded the first time; none when that fails.
Task<std::optional<QString>> getCachedFilePath(QString url);

} // namespace VoiceCacheManager

/// True is the earpiece, false the speaker. A desktop has one output for both.
const State<bool>& voicePlayModeProvider();
/// Flips and stores the mode, and gives the new one.
bool toggleVoicePlayMode();

} // namespace ondrel
