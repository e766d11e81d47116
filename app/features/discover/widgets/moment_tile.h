#pragma once

#include "services/moments/poster_records.h"
#include "shared/kit/drawing.h"

namespace ondrel {

class VideoPreviews;

/// At most `longest` characters of other users' text, ended with an ellipsis where it is cut.
QString cutText(const QString& text, qsizetype longest);

/// What a tile's controls ask of the page that holds the moments. Ids, not indexes: the list may change meanwhile.
struct MomentCallbacks {
    std::function<void(const QString& postId)> onToggleActions;
    std::function<void(const QString& postId)> onDelete;
    std::function<void(const QString& postId)> onLike;
    std::function<void(const QString& postId)> onComment;
    std::function<void(const QString& postId)> toggleText;
    std::function<void(const QString& postId, const PosterComment&)> onDeleteComment;
    std::function<void(const QString& postId, const PosterComment&)> onReplyComment;
    std::function<void(const QString& userId)> openProfile;
    /// The gallery of the moment, at one picture.
    std::function<void(const PosterDTO&, int index)> openImage;
    std::function<void(const QString& videoUrl)> openVideo;
    /// A long press on the text.
    std::function<void(const QString& text)> copy;
};

/// One moment as a card of a painted list: the author with his badges, the text folded at four lines, the pictures or
/// the video, the time with the actions, the likers and the comments. It holds what it shows and sends nothing; the
/// host lays it out once for each width and paints and hit-tests that drawing.
struct MomentTile {
    /// The pictures' hero tags, by which the viewer's pictures fly from their cells.
    static QString heroTag(const PosterDTO& post, int index, const QString& url);
    /// The columns of the picture grid, whose cells share the width: 2 for four pictures, else 3; none for one.
    static int gridColumns(qsizetype pictures);

    /// `host` is the list's viewport, which shows the pictures.
    Drawing layOut(int width, QWidget* host) const;

    PosterDTO post;
    QString currentUserId;
    /// The action panel is open and takes taps.
    bool showActions = false;
    /// How far the panel is drawn open, 0 to 1, asked as it is painted, so that it glides without a new layout; none
    /// draws it whole while `showActions`.
    std::function<double()> panelOpening;
    /// The text is unfolded.
    bool expanded = false;
    /// The author's badges, from the friend list or the own profile.
    int vipLevel = 0;
    bool isLiang = false;
    /// The author's frame, when known.
    QString frame;
    /// Plays a video moment's preview over its cover; none shows the cover only.
    VideoPreviews* previews = nullptr;
    /// Frames of the commenters, by user id, when known.
    std::function<QString(const QString& userId)> frameOf;
    MomentCallbacks callbacks;
};

} // namespace ondrel
