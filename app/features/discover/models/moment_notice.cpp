/*
 * Turns one notice record from the service into the texts and picture that the notice list shows.
 * Missing parts become fallbacks or empty strings, and the type decides both the action text and
 * where the content is read from.
 */
#include "features/discover/models/moment_notice.h"

#include "core/common/time_util.h"
#include "core/people/profile.h"
#include "services/images/image_url.h"

namespace ondrel {

QString noticeThumbnail(const Json& poster)
{
    if (const QString video = poster["invitationVideo"].text(); !video.isEmpty())
        return video + "?x-oss-process=video/snapshot,t_1000,f_jpg,w_400,m_fast";
    const QString pictures = poster["invitationVp"].text();
    if (pictures.isEmpty())
        return {};
    // Only a JSON list counts here: comma-separated addresses give the text preview.
    const QList<Json> list = Json::parse(pictures).items();
    if (list.isEmpty())
        return {};
    // 400 pixels wide, as the video's snapshot; the storage resizes by 2.5 pixels a point.
    const QString picture = normalizeUrl(list.first().text());
    // 400 / 2.5 asks for 160 points. An address that is no web URL is returned without resizing.
    return isWebUrl(picture) ? optimizeOssImageUrl(picture, 400 / 2.5) : picture;
}

MomentNotice MomentNotice::fromRecord(const Json& record)
{
    // An empty object stands in for a missing moment, so the look-ups below simply find nothing.
    const Json poster = record["poster"].isObject() ? record["poster"] : Json(QJsonObject());
    // A record without a type counts as a like. An unknown one, say 7, keeps its number but gets
    // the like's text and no content.
    const int type = int(record.first("noticeType", "actionType").integer(Like));
    QString content;
    // A reply has its own field and falls back to the comment's.
    if (type == Comment)
        content = record["commentContent"].text();
    else if (type == Reply)
        content = record.first("replyCommentContent", "commentContent").text();
    const QString created = record["createTime"].text();
    const Profile actor = partyOf(record, Party::actor);
    return {.id = record["id"].text(),
            .username = firstFilled({actor.nickname, "未知用户"}),
            .avatar = actor.avatar,
            .time = created.isEmpty() ? "刚刚" : TimeUtil::formatFriendlyTime(created),
            .noticeType = type,
            .actionText = type == Comment ? "评论了你的动态"
                          : type == Reply ? "回复了你的评论"
                                          : "赞了你的动态",
            .content = content,
            .thumbnail = noticeThumbnail(poster),
            .posterText = poster["invitationText"].text(),
            .postItemId = poster["id"].orElse(record.first("posterId", "dynamicId")).text()};
}

} // namespace ondrel
