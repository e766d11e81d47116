#pragma once

#include "core/common/json.h"

namespace ondrel {

/// One notice on the user's moments, as the notice list shows it. Its texts are other users' input.
struct MomentNotice {
    enum Type { Like = 1, Comment = 2, Reply = 3 };

    static MomentNotice fromRecord(const Json& record);
    bool operator==(const MomentNotice&) const = default;

    QString id;
    /// "未知用户" when the record names nobody.
    QString username;
    QString avatar;
    /// Friendly; "刚刚" when the record has no time.
    QString time;
    /// 1 like, 2 comment, 3 reply; any other reads as a like but is coloured as a comment.
    int noticeType = Like;
    QString actionText;
    /// The comment or reply; empty for a like.
    QString content;
    /// The moment's picture: its video's snapshot 400 wide, else its first picture as 400 wide; empty when it has
    /// neither.
    QString thumbnail;
    QString posterText;
    /// Empty when the notice names no moment, which then opens nothing.
    QString postItemId;
};

/// The picture that stands for a moment in a notice, by the rule of `MomentNotice::thumbnail`.
QString noticeThumbnail(const Json& poster);

} // namespace ondrel
