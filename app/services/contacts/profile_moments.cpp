/*
 * Reduces a server page of moments to a few picture addresses and puts them into the profile
 * memory under the account and the user.
 */
#include "services/contacts/profile_moments.h"

#include "services/api/moments_api_service.h"
#include "services/contacts/user_profile_memory.h"
#include "services/message/message_content.h"
#include "services/moments/poster_records.h"

namespace ondrel {

std::optional<QStringList> momentPreviewsOf(const Json& page)
{
    if (!page["records"].isArray())
        return std::nullopt;
    // From here on the result is a list, though perhaps an empty one: records without pictures are
    // not the same answer as no records.
    QStringList pictures;
    for (const Json& record : page["records"].items()) {
        // Counts pictures, not records: moments without one are passed over, so the fourth may
        // come from the ninth record.
        if (pictures.size() == 4)
            break;
        const QStringList images = PosterDTO::fromJson(record).images();
        if (images.isEmpty())
            continue;
        // Trimmed first, as a trailing blank would hide the ending tested below.
        QString url = images.first().trimmed();
        // The storage service serves a frame of a video as a picture.
        if (url.endsWith(u".mp4") || url.endsWith(u".avi") || url.endsWith(u".mov"))
            url = videoSnapshotUrl(url);
        pictures.append(url);
    }
    return pictures;
}

Task<std::optional<QStringList>> fetchMomentPreviews(QString account, QString userId)
{
    const Json page = co_await MomentsApiService::fetchFriendMoments(userId, 1, 10);
    std::optional<QStringList> pictures = momentPreviewsOf(page);
    UserProfileMemory::moments().put(account, userId, pictures.value_or(QStringList()));
    co_return pictures;
}

} // namespace ondrel
