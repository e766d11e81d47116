#pragma once

#include "core/common/json.h"

#include <QStringList>

// The moments as the server, the feed cache and the screens pass them. Every `fromJson` reads leniently: a text field
// takes any value's text form, a count an integer or a decimal text (else 0), a list a list of objects (else none).
// Only an element of a nested list that is no object fails the reading, with `Error`.

namespace ondrel {

/// One user who liked a moment.
struct PosterInteractUserVO {
    static PosterInteractUserVO fromJson(const Json& object);
    QJsonObject toJson() const;
    bool operator==(const PosterInteractUserVO&) const = default;

    QString id;
    QString nickName;
    QString avatar;
};

/// One comment on a moment, with the replies that the server nests under it.
struct PosterComment {
    static PosterComment fromJson(const Json& object);
    QJsonObject toJson() const;
    bool operator==(const PosterComment&) const = default;

    QString id;
    QString discussantId;
    /// The comment replied to; "0" for a comment on the moment itself.
    QString superiorId;
    QString createTime;
    QString discussText;
    QString discussImages;
    /// Here the moment's id, not a user's.
    QString posterId;
    QString nickName;
    QString avatar;
    QList<PosterComment> children;
};

/// One moment.
struct PosterDTO {
    static PosterDTO fromJson(const Json& object);
    /// Everything but `avatarAccessory`, which a cached moment therefore lacks.
    QJsonObject toJson() const;
    bool operator==(const PosterDTO&) const = default;

    /// The picture addresses of `invitationVp`: a JSON list in square brackets, else the comma-separated parts that
    /// are not blank, untrimmed; a list that cannot be read is one address.
    QStringList images() const;

    QString id;
    /// The author.
    QString posterId;
    QString invitationText;
    /// A JSON list of picture addresses, or addresses separated by commas; a video moment's cover.
    QString invitationVp;
    QString invitationVideo;
    QString createTime;
    QString updateTime;
    int likesNumber = 0;
    int commentsNumber = 0;
    int quantityNumber = 0;
    QString issueCity;
    /// Only true, 1 or "1" says so: "true" does not.
    bool isLiked = false;
    QString nickName;
    QString avatar;
    /// The author's frame, from the first of its several keys that is present; none when that is empty.
    std::optional<QString> avatarAccessory;
    /// Newest first.
    QList<PosterInteractUserVO> likeUsers;
    QList<PosterComment> posterComments;
    /// 0 none, 1 VIP, 2 SVIP, 3 至尊.
    int vipStatus = 0;
    /// The kind of the author's premium number; 0 none.
    int isBfType = 0;
    std::optional<QString> beautifulMark;
};

/// One page of moments.
struct PosterPageResult {
    static PosterPageResult fromJson(const Json& object);

    QList<PosterDTO> records;
    /// This page's number.
    int current = 0;
    int pages = 0;
};

} // namespace ondrel
