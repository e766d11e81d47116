/*
 * Turns a moment into one `Drawing`, built from the top down: author, text, video or pictures,
 * time and actions, then likers and comments. `y` is the running top of the next section, and each
 * section moves it on by its own height and gap. The paint and tap functions outlive the tile, so
 * they hold values or shared copies, and taps go out through the callbacks with the moment's id or
 * data. Likers and comments are first laid out in a drawing with its own origin, which is then
 * placed into the tile.
 */
#include "features/discover/widgets/moment_tile.h"

#include "core/common/time_util.h"
#include "core/network/app_env.h"
#include "core/people/profile.h"
#include "features/discover/models/orbiel_feed.h"
#include "features/discover/widgets/expandable_moment_text.h"
#include "features/discover/widgets/video_previews.h"
#include "services/images/image_url.h"
#include "shared/theme/palette.h"
#include "shared/widgets/people/avatar_painter.h"
#include "shared/widgets/people/name_layout.h"

#include <QTextLayout>

namespace ondrel {

namespace {

using palette::momentTile::accent;

constexpr int padding = 16;
constexpr int avatarSize = 36;
constexpr int gap = 6;
constexpr int smallAvatar = 28;
constexpr int panelWidth = 150;
constexpr int panelHeight = 36;
constexpr char likeIcon[] = "assets/images/discover/like.svg";
constexpr char commentIcon[] = "assets/images/discover/comment.svg";
/// A comment shows no more, nor a replied name; a megabyte of text would stall the window.
constexpr qsizetype longestComment = 600;
constexpr qsizetype longestName = 24;
constexpr TextStyle commentStyle{14};

/// Wrapped text with an emphasised head, as "回复 name:" before a reply; colours are taken when painting, so that a
/// change of theme needs no new layout.
Drawing headedParagraph(const QString& head, const QString& text, int width)
{
    // Only the text is cut; the head comes on top of the 600.
    const QString shown = head + cutText(text, longestComment);
    // Shared because a `QTextLayout` can't be copied, while the paint function that holds it must
    // be.
    auto layout = std::make_shared<QTextLayout>(shown, commentStyle.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    // Bold widens the letters, so it has to be set before the lines are broken. The accent colour
    // changes no widths and can wait for painting.
    if (!head.isEmpty()) {
        QTextLayout::FormatRange bold{0, int(head.size()), {}};
        bold.format.setFontWeight(QFont::Bold);
        layout->setFormats({bold});
    }
    layout->beginLayout();
    double height = 0;
    for (QTextLine line; (line = layout->createLine()).isValid();) {
        line.setLineWidth(width);
        line.setPosition({0, height});
        height += line.height();
    }
    layout->endLayout();
    Drawing drawing;
    // Rounded up, so that a fraction of a pixel in the last line still counts towards the height.
    drawing.size = {width, int(std::ceil(height))};
    drawing
        .add({{}, drawing.size},
             [layout, head = int(head.size())](QPainter& painter, const QRect& at) {
                 const PainterSaver saver(painter);
                 // The pen colours whatever the head's format below doesn't cover.
                 painter.setPen(commentStyle.color.get());
                 QList<QTextLayout::FormatRange> colours;
                 if (head > 0) {
                     colours.append({0, head, {}});
                     colours.back().format.setForeground(accent.get());
                 }
                 layout->draw(&painter, at.topLeft(), colours);
             })
        .label = shown;
    return drawing;
}

void picture(Drawing& drawing, const QRect& area, const QString& url, double radius, QWidget* host)
{
    // The address is worked out at the cell's first paint and kept: at every paint of every cell it took a good part
    // of a frame, and for all the cells of a page at their layout, much of the frame in which the page arrives.
    drawing.add(area, [=, shown = std::optional<QString>()](QPainter& painter, const QRect& at) mutable {
        // An address that is not a web one becomes an empty string, which is kept as well and
        // shows the error picture at every paint. The width of the first paint goes into the
        // address; a new layout brings a new function and works it out again.
        if (!shown)
            shown = isWebUrl(url) ? optimizeOssImageUrl(getPreviewUrl(url), at.width()) : QString();
        const ImageState state =
            shown->isEmpty() ? ImageState::Failed : paintImage(painter, at, {*shown, ImageFit::Cover, radius}, host);
        if (state == ImageState::Failed)
            paintImageError(painter, at, radius);
        else if (state == ImageState::Loading)
            fillRounded(painter, at, radius, colors::field.get());
    });
}

} // namespace

// The ellipsis comes on top of the limit: with a limit of 600, a text of 600 units is returned
// whole and one of 601 becomes 600 and the "…".
QString cutText(const QString& text, qsizetype longest)
{
    return text.size() <= longest ? text : text.left(longest) + "…";
}

QString MomentTile::heroTag(const PosterDTO& post, int index, const QString& url)
{
    // The index keeps the tags apart when a moment holds the same address twice.
    return QString("moment_img_%1_%2_%3").arg(post.id).arg(index).arg(url);
}

int MomentTile::gridColumns(qsizetype pictures)
{
    // Zero means no grid. Four pictures make two rows of two; two, three, or five and more go in
    // three columns, so two pictures leave the third column empty.
    return pictures <= 1 ? 0 : pictures == 4 ? 2 : 3;
}

// `host` and `previews` are held as bare pointers by the paint functions, so both must live as
// long as the drawing is painted.
Drawing MomentTile::layOut(int width, QWidget* host) const
{
    Drawing tile;
    // Hundreds of pieces share one copy of each, and none holds on to this tile.
    const auto on = std::make_shared<const MomentCallbacks>(callbacks);
    const auto moment = std::make_shared<const PosterDTO>(post);
    const QString id = post.id;
    const QString authorId = post.posterId;
    // The empty check matters when no user id is known: two empty ids would match and offer the
    // delete icon.
    const bool isMine = !post.posterId.isEmpty() && post.posterId == currentUserId;
    const int left = padding + avatarSize + 12;
    // At a width of 375, `left` is 16 + 36 + 12 = 64 and `room` is 375 - 64 - 16 = 295. The floor
    // of 60 keeps the sizes derived from it positive in a very narrow window.
    const int room = std::max(width - left - padding, 60);

    // The author.
    const AvatarSpec author{post.avatar, frame, post.nickName};
    // Held by value: a reference into the pieces would not outlast the next `add`.
    const auto openAuthor = [=](QPoint) { on->openProfile(authorId); };
    Piece& avatar = tile.add({padding, padding, avatarSize, avatarSize},
                             [=](QPainter& painter, const QRect& at) { paintAvatar(painter, at, author, host); });
    avatar.label = post.nickName + "的头像";
    avatar.onTap = openAuthor;
    const NameSpec name{.name = post.nickName.isEmpty() ? "Ondrel用户" : post.nickName,
                        .vipLevel = vipLevel,
                        .isLiang = isLiang,
                        .isOfficial = isOfficialAccount(post.posterId, post.nickName)};
    static constexpr TextStyle nameStyle{16, colors::text, QFont::Bold};
    Piece& named = tile.add({left, padding, room, 22}, [=](QPainter& painter, const QRect& at) {
        NameLayout(name, nameStyle).paint(painter, at, host);
    });
    named.label = name.name;
    named.onTap = openAuthor;
    int y = padding + 26;

    // The text, folded at four lines; a long press copies all of it.
    if (!post.invitationText.isEmpty()) {
        // This object lives only for the block. The handlers capture `on`, `id` and `moment` by
        // value, so they go on working once it is gone.
        const ExpandableMomentText text{.text = post.invitationText,
                                        .expanded = expanded,
                                        .onToggle = [=] { on->toggleText(id); },
                                        .onCopy = [=] { on->copy(moment->invitationText); }};
        y = below(tile.place(text.layOut(room), {left, y})) + 8;
    }

    // A video, or the pictures.
    const QStringList images = post.images();
    // A video takes precedence: pictures in the same moment are not drawn then.
    if (!post.invitationVideo.isEmpty()) {
        const int boxWidth = std::min(room, 300);
        // Sixteen to nine in whole pixels: 300 wide gives 168 high, and 295 gives 165.
        const QRect box(left, y, boxWidth, boxWidth * 9 / 16);
        const QString cover = videoCover(post);
        // Copied to a local because naming the member inside the lambda would capture `this`, and
        // the tile may be gone by the time it paints.
        VideoPreviews* const playing = previews;
        tile.add(box, [=](QPainter& painter, const QRect& at) {
            const VideoPreviews::Shown shown =
                playing ? playing->paint(moment->invitationVideo, at) : VideoPreviews::Shown();
            if (!shown.frame.isNull()) {
                paintCoverFrame(painter, at, shown.frame, 12);
            } else if (!isWebUrl(cover) || paintCachedImage(painter, at, {getPreviewUrl(cover), ImageFit::Cover, 12},
                                                            host) != ImageState::Shown) {
                // Reached when there is no preview frame and no cover could be shown; the cover is
                // painted inside the condition itself. A web cover that is not there yet gets the
                // plain fill, without the film icon.
                fillRounded(painter, at, 12, palette::momentTile::videoFill.get());
                if (!isWebUrl(cover))
                    paintIcon(painter, centeredIn(at, {32, 32}), "movie", colors::hint);
            }
            const QRectF disc = centeredIn(at, {48, 48});
            fillRounded(painter, disc, 24, palette::momentTile::playDisc.get());
            paintIcon(painter, centeredIn(disc, {30, 30}), "play_arrow", colors::white);
            // Once the preview knows its length, the tag tells it.
            const QString said = shown.duration > 0ms ? TimeUtil::formatDuration(shown.duration) : QString("视频");
            constexpr TextStyle tagStyle{11, colors::white};
            // The 22 is 6 before the icon, 14 for the icon and 2 after it; the 8 pads the right
            // end.
            const QRectF tag(at.x() + 8, at.bottom() - 28, 22 + textWidth(said, tagStyle) + 8, 20);
            fillRounded(painter, tag, 10, palette::momentTile::playDisc.get());
            paintIcon(painter, QRectF(tag.x() + 6, tag.y() + 3, 14, 14), "videocam", colors::white);
            paintText(painter, tag.adjusted(22, 0, 0, 0), said, tagStyle);
        });
        tile.pieces.back().label = "视频";
        tile.pieces.back().onTap = [=](QPoint) { on->openVideo(moment->invitationVideo); };
        y = below(box) + 10;
    } else if (images.size() == 1) {
        // The cell has a fixed size whatever the picture's proportions, as `Cover` fills it.
        const QRect one(left, y, 160, 200);
        picture(tile, one, images.first(), 8, host);
        tile.pieces.back().label = "翎圈图片";
        tile.pieces.back().onTap = [=](QPoint) { on->openImage(*moment, 0); };
        y = below(one) + 10;
    } else if (!images.isEmpty()) {
        // At least two pictures get here, so this is 2 or 3 and the division below never meets the
        // zero of a single picture.
        const int columns = gridColumns(images.size());
        // With a room of 295, three columns give (295 - 12) / 3 = 94 and two give (295 - 6) / 2 =
        // 144.
        const int side = (room - (columns - 1) * gap) / columns;
        for (int index = 0; index < images.size(); ++index) {
            // With cells of 94 in three columns, index 4 falls in column 1 of row 1, 100 to the
            // right and 100 down.
            const QRect cell(left + index % columns * (side + gap), y + index / columns * (side + gap), side, side);
            picture(tile, cell, images[index], 6, host);
            tile.pieces.back().label = "翎圈图片";
            tile.pieces.back().onTap = [=](QPoint) { on->openImage(*moment, index); };
        }
        // The rows are rounded up: five pictures in three columns take two. Each row counts its
        // gap, so the last 6 and the 4 make the same 10 below as under a single picture.
        y += int((images.size() + columns - 1) / columns) * (side + gap) + 4;
    }

    // The time, the delete icon and the actions.
    const QRect time =
        tile.line({left, y + 9}, room / 2, TimeUtil::formatFriendlyTime(post.createTime), styles::caption);
    if (isMine) {
        tile.icon({beside(time) + 10, y + 9, 18, 18}, "assets/images/discover/delete.svg", colors::hint);
        tile.pieces.back().label = "删除动态";
        tile.pieces.back().onTap = [=](QPoint) { on->onDelete(id); };
        tile.pieces.back().buttonRadius = 9;
    }
    const QRect more(width - padding - 32, y + 8, 32, 20);
    tile.add(more, [](QPainter& painter, const QRect& at) {
        fillRounded(painter, at, 4, colors::field.get());
        paintIcon(painter, centeredIn(at, {18, 18}), "more_horiz", colors::primary);
    });
    tile.pieces.back().label = "更多";
    tile.pieces.back().onTap = [=](QPoint) { on->onToggleActions(id); };
    // `panelOpening` alone is enough to draw the panel, so it can still glide shut after
    // `showActions` has turned false.
    if (showActions || panelOpening) {
        // It grows leftwards from the chip, clipped, so that the layout stays while it glides.
        const QRect panel(more.x() - 8 - panelWidth, y, panelWidth, panelHeight);
        // Without an animation the panel stands fully open.
        const std::function<double()> opening = panelOpening ? panelOpening : [] { return 1.0; };
        const bool liked = post.isLiked;
        tile.add(panel, [=](QPainter& painter, const QRect& at) {
            // Asked at each paint, so a glide needs a repaint but no new layout. An opening of 0.4
            // shows 60 of the 150 pixels, and the clamp takes care of values outside 0 to 1.
            const int shown = int(std::round(panelWidth * std::clamp(opening(), 0.0, 1.0)));
            if (shown <= 0)
                return;
            const PainterSaver saver(painter);
            // `QRect::right()` is the last pixel inside, hence the 1. Intersecting keeps the clip
            // that is already set, so the panel can't paint outside the area being redrawn.
            painter.setClipRect(QRect(at.right() + 1 - shown, at.y(), shown, at.height()), Qt::IntersectClip);
            fillRounded(painter, at, 6, palette::momentTile::panel.get());
            const TextStyle style{14, palette::momentTile::panelText};
            const auto half = [&](int from, const QString& icon, const QString& label) {
                const QRect to(at.x() + from, at.y(), panelWidth / 2, at.height());
                const int labelWidth = textWidth(label, style);
                // Centres the icon of 18, the gap of 4 and the label as one group: a label 28 wide
                // starts its icon (75 - 50) / 2 = 12 pixels into the half.
                const int start = to.x() + (to.width() - 18 - 4 - labelWidth) / 2;
                paintIcon(painter, QRectF(start, to.y() + 9, 18, 18), icon, palette::momentTile::panelText);
                paintText(painter, QRectF(start + 22, to.y(), labelWidth + 2, to.height()), label, style);
            };
            half(0, liked ? "assets/images/discover/liked.svg" : likeIcon, "赞");
            painter.fillRect(QRect(at.x() + panelWidth / 2, at.y() + 9, 1, at.height() - 18), colors::outline.get());
            half(panelWidth / 2, commentIcon, "评论");
        });
        // A closed or closing panel offers nothing to tap.
        if (showActions) {
            const auto action = [&](int from, const QString& label, const auto& act) {
                // These pieces paint nothing; they only lay a label and a tap area over the halves
                // painted above.
                Piece& half = tile.add({panel.x() + from, panel.y(), panelWidth / 2, panel.height()});
                half.label = label;
                half.onTap = [=](QPoint) { act(id); };
                half.buttonRadius = 6;
            };
            action(0, "赞", on->onLike);
            action(panelWidth / 2, "评论", on->onComment);
        }
    }
    // Added whether the panel is open or not, so opening it doesn't push the comments down.
    y += panelHeight + 4;

    // The likers and the comments, in a box of their own.
    if (!post.likeUsers.isEmpty() || !post.posterComments.isEmpty()) {
        Drawing box;
        const QString placeholder = AppEnv::placeholderAvatarUrl();
        const auto faceOf = [&](const QString& avatar) { return avatar.isEmpty() ? placeholder : avatar; };
        // Leaves 8 on each side of the box: a room of 295 gives 279. From here to the end of the
        // block, positions count from the box's own corner.
        const int inner = room - 16;
        int by = 8;
        if (!post.likeUsers.isEmpty()) {
            box.icon({8, by + 6, 16, 16}, likeIcon, accent);
            const int start = 8 + 24;
            // The last face needs no gap after it, hence the + 8: (279 - 24 + 8) / 36 gives 7
            // faces to a run. At least one is taken, so the divisions below never meet a zero.
            const int perRun = std::max(1, (inner - 24 + 8) / (smallAvatar + 8));
            for (int index = 0; index < post.likeUsers.size(); ++index) {
                const PosterInteractUserVO& liker = post.likeUsers[index];
                const QRect at(start + index % perRun * (smallAvatar + 8), by + index / perRun * (smallAvatar + 6),
                               smallAvatar, smallAvatar);
                const AvatarSpec face{faceOf(liker.avatar), {}, liker.nickName, false, 6};
                box.add(at, [=](QPainter& painter, const QRect& to) { paintOndrelAvatar(painter, to, face, host); })
                    .label = liker.nickName;
            }
            by += int((post.likeUsers.size() + perRun - 1) / perRun) * (smallAvatar + 6) + 2;
        }
        if (!post.likeUsers.isEmpty() && !post.posterComments.isEmpty()) {
            box.box({8, by, inner, 1}, 0, colors::divider);
            by += 8;
        }
        if (!post.posterComments.isEmpty()) {
            box.icon({8, by + 6, 16, 16}, commentIcon, accent);
            const int start = 8 + 24;
            const int textLeft = start + smallAvatar + 8;
            // Runs from `textLeft` to the inner right edge: 279 - (68 - 8) = 219.
            const int textRoom = std::max(inner - (textLeft - 8), 40);
            for (int index = 0; index < post.posterComments.size(); ++index) {
                const PosterComment& said = post.posterComments[index];
                if (index > 0) {
                    box.box({textLeft, by, textRoom, 1}, 0, colors::divider);
                    by += 6;
                }
                const int top = by;
                const bool own = !said.discussantId.isEmpty() && said.discussantId == currentUserId;
                // The whole line takes a tap; "删除" drawn over it takes its own.
                const size_t line = box.pieces.size();
                // Added first, with no height yet, so that the comment's other pieces lie over it.
                // Those without a tap handler, such as the face and the name, let the tap through
                // to this one. Its index is kept, not a reference, because later additions may
                // move the pieces.
                box.add({start, top, inner - (start - 8), 0}).onTap = [=](QPoint) {
                    own ? on->onDeleteComment(id, said) : on->onReplyComment(id, said);
                };
                const AvatarSpec face{faceOf(said.avatar), frameOf ? frameOf(said.discussantId) : QString(),
                                      said.nickName};
                box.add({start, top, smallAvatar, smallAvatar},
                        [=](QPainter& painter, const QRect& to) { paintAvatar(painter, to, face, host); });
                const TextStyle nameStyle{14, accent, QFont::Bold};
                const QString when = TimeUtil::formatFriendlyTime(said.createTime);
                // The moment's author can delete anyone's comment by "删除", but a tap on the line
                // of another's comment still replies.
                const bool deletable = own || isMine;
                // The name gives way to the time and "删除": with a room of 219 and a time 50 wide,
                // it gets 219 - 50 - 40 - 8 = 121.
                const int nameRoom = textRoom - textWidth(when, styles::caption) - (deletable ? 40 : 0) - 8;
                const QRect named = box.line({textLeft, top}, nameRoom, said.nickName, nameStyle);
                box.line({beside(named) + 8, top + 2}, textRoom, when, styles::caption);
                if (deletable) {
                    box.line({textLeft + textRoom - 28, top}, 28, "删除", TextStyle{13, colors::danger});
                    box.pieces.back().onTap = [=](QPoint) { on->onDeleteComment(id, said); };
                }
                // Looked up among this moment's comments; when no name comes back, the text goes
                // without a "回复" head.
                const std::optional<QString> to = repliedName(post.posterComments, said.superiorId);
                const QRect text = box.place(headedParagraph(to ? "回复 " + cutText(*to, longestName) + ":" : QString(),
                                                             said.discussText, textRoom),
                                             {textLeft, below(named) + 2});
                by = std::max(below(text), top + smallAvatar) + 6;
                // The height is known only now. The line is at least the face's 28 and the 6 below
                // it; text that ends 40 under the top makes it 46.
                box.pieces[line].area.setHeight(by - top);
            }
        }
        box.size = {room, by + 2};
        // The background needs the finished size, and must be added before the box's pieces to lie
        // beneath them.
        tile.box({QPoint(left, y), box.size}, 6, colors::field);
        y = below(tile.place(std::move(box), {left, y})) + 4;
    }

    // This height includes the bottom margin; a `DrawingList` takes it as the row's height.
    tile.size = {width, y + 8};
    return tile;
}

} // namespace ondrel
