#pragma once

#include "core/common/task.h"

/// Which avatar frame each of the last 256 users wears. It is saved 2 s after its last
/// change, and is emptied when the account changes. An empty text stands for "no frame".
namespace ondrel::UserAvatarFrameHelper {

QString getAccessory(const QString& userId);
void setAccessory(const QString& userId, const QString& frameUrl);

/// Looks in the store for a user who is not cached; a second caller meanwhile gets nothing and relies on its listener.
/// Cheap enough to call for each row as it is painted.
Task<QString> fetchAndCacheAccessory(const QString& userId);

/// `onChange` is called whenever somebody's frame has changed, until the owner ends or is removed.
void addListener(const QObject* owner, std::function<void()> onChange);
void removeListener(const QObject* owner);

/// Reads the saved frames. Start-up awaits it once.
Task<> loadCache();
void clear();

} // namespace ondrel::UserAvatarFrameHelper
