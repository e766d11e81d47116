#pragma once

#include "core/common/task.h"

#include <QStringList>

/// Loads small avatars ahead of time, each address at most once in the life of the process.
namespace ondrel::ImagePrecacheHelper {

/// Notes an address, as it is, as one that needs no precaching.
void markPrecached(const QString& url);

/// Notes the avatars' resized addresses as such. It fetches nothing.
void precacheAvatarList(const QStringList& urls);

/// Loads the avatars that were not noted before, and ends when each has loaded or failed.
Task<> precacheAvatarListAsync(QStringList urls);

} // namespace ondrel::ImagePrecacheHelper
