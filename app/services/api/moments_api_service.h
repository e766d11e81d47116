#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

// Moments travel as `PosterDTO` and its kin (services/moments/poster_records.h); ids as the texts those records hold.

namespace ondrel {

/// The moments endpoints. A failure is toasted and thrown as `ApiException`, and so is an answer that should be an
/// object and is not. Where an object is answered, a success whose data is null gives none.
namespace MomentsApiService {

/// A page of moments, newest first, for `PosterPageResult::fromJson`: one user's when `friendUserId` is not empty,
/// else the signed-in user's and his friends'.
Task<Json> fetchFriendMoments(QString friendUserId, int pageNo, int pageSize);
/// Whether the moment is now liked by the user: only the boolean true says so.
Task<bool> toggleLikeMoment(QString posterId);
/// The comment made, for `PosterComment::fromJson`; none when the moment has gone. `superiorId` is "0" or the comment
/// replied to.
Task<Json> addMomentComment(QString posterId, QString discussantId, QString superiorId, QString discussText);
Task<> deleteMomentComment(QString commentId);
Task<> deleteMoment(QString id);
/// One moment, for `PosterDTO::fromJson`; none when it has been deleted.
Task<Json> getMomentDetail(QString id);
/// `posterId` is the author.
Task<> publishMoment(QString posterId, QString invitationText, QString invitationVp, QString invitationVideo);

/// Never fails: a failure gives false.
Task<bool> hasNoReadNotice();
/// The raw answer of "/dynamic/notice/hasNoRead", for a reader with its own rule.
Task<Json> askHasNoRead();
bool hasNoReadIn(const Json& answer);

/// A page of 20 notices: {"records", "total", ...}.
Task<Json> fetchMomentsNoticePage(int pageNo);
/// Marks every notice of the user read.
Task<> clearMomentsNotice();

/// The number of unread notices. Never fails: a failure gives 0.
Task<int> unreadNoticeCount();
int unreadCountIn(const Json& answer);

} // namespace MomentsApiService

} // namespace ondrel
