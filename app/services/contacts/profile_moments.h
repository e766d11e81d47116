#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

#include <QStringList>

namespace ondrel {

/// The preview pictures of a page of moments: the first picture of each of the first moments that have one, four at
/// most; a video gives its snapshot. None when the page holds no records.
std::optional<QStringList> momentPreviewsOf(const Json& page);

/// Asks the server for the previews of a user's latest moments and remembers them in `UserProfileMemory::moments()`
/// under `account` (a page without records as none), also when the profile that asked has closed meanwhile. Gives
/// none for such a page. A failure is toasted and thrown, and nothing is remembered.
Task<std::optional<QStringList>> fetchMomentPreviews(QString account, QString userId);

} // namespace ondrel
