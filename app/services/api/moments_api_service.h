#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

#include <QStringList>

namespace ondrel {

/// One moment as the feed lists it.
struct PosterDTO {
    static PosterDTO fromJson(const Json& record);

    QString id;
    QString userId;
    QString content;
    /// The picture and video addresses, in their order.
    QStringList images;
    QString createTime;
};

/// The pictures and videos of a moment's "invitationVp": a JSON list in square brackets, else comma-separated parts;
/// a list that cannot be read is one address.
QStringList posterImagesOf(const QString& invitationVp);

/// A failure is toasted and thrown.
namespace MomentsApiService {

/// A page of a user's moments, newest first: {"records", "total", "size", "current", "pages"}; absent when the reply
/// is no object. An empty `userId` asks for the feed of all friends.
Task<Json> fetchFriendMoments(QString userId, int pageNo, int pageSize = 10);

} // namespace MomentsApiService

} // namespace ondrel
