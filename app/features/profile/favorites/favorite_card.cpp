/*
 * Measures, paints and describes the body of a favorite, each by a switch over its kind. The
 * height is asked for first and the painting then fills an area of that height, so the two must
 * use the same constants and sums. A text body is laid out once as a TextBlock, which the caller
 * passes to both steps; for other kinds the block is empty and unused. A new kind needs a case in
 * all three switches.
 */
#include "features/profile/favorites/favorite_card.h"

#include "services/images/image_url.h"
#include "shared/kit/paint.h"
#include "shared/widgets/images/image_painter.h"

namespace ondrel {

namespace {

using Kind = FavoriteBody::Kind;

constexpr int media = 120;
constexpr int sticker = 100;
constexpr int voiceBox = 64;
constexpr int avatar = 44;
constexpr int recordHeader = 22;
constexpr int recordInset = 12;
constexpr int lineGap = 4;
/// Longer texts are cut, so that one huge message cannot hold up the list.
constexpr int longestText = 4000;
constexpr TextOptions textOptions{0, Qt::AlignLeft, 1.4};
constexpr TextStyle nameStyle = styles::body.bold();
constexpr TextStyle lineStyle = styles::secondary;

// Must match paintRecord. If a line were 20 high and a caption 16, three lines would take 3 * 24 -
// 4 = 68 and the count 6 + 16 = 22, so the whole is 22 + 8 + 24 + 68 + 22 = 144. The last line has
// no gap after it, which is why one is taken off; the body needs at least one line for that.
int recordHeight(const FavoriteBody& body)
{
    const int lines = int(body.lines.size()) * (lineHeight(lineStyle) + lineGap) - lineGap;
    const int count = body.detail.isEmpty() ? 0 : 6 + lineHeight(styles::caption);
    return recordHeader + 8 + 2 * recordInset + lines + count;
}

/// The picture, or while it loads or has failed the grey box with `icon`.
void paintPicture(QPainter& painter, const QRect& area, const QString& address, ImageFit fit, const QString& icon,
                  ThemeColor iconColor, QWidget* host)
{
    // An empty address counts as failed without asking for an image, so a body without a picture
    // goes straight to the placeholder.
    const ImageState state =
        address.isEmpty() ? ImageState::Failed : paintImage(painter, area, {address, fit, 8}, host);
    if (state == ImageState::Shown)
        return;
    fillRounded(painter, area, 8, colors::field);
    paintIcon(painter, centeredIn(area, {32, 32}), icon, iconColor);
}

void paintVideo(QPainter& painter, const QRect& area, const QString& frame, QWidget* host)
{
    // The frame or its placeholder goes first, so the play mark lies on top and a video without a
    // frame can still be recognised.
    paintPicture(painter, area, frame, ImageFit::Cover, "videocam", colors::hint, host);
    const QRectF disc = centeredIn(area, {40, 40});
    fillRounded(painter, disc, 20, colors::black.faded(0.45));
    paintIcon(painter, centeredIn(disc, {26, 26}), "play_arrow", colors::white);
}

void paintVoice(QPainter& painter, const QRect& area, const FavoriteBody& body, bool isPlaying)
{
    paintText(painter, area.adjusted(0, 0, -voiceBox - 8, 0), body.title, nameStyle);
    // Flush with the right edge. QRect::right is the last pixel inside, hence the + 1: in an area
    // from 0 with width 300 the box starts at 236. The title above gives up the box's width and 8
    // more, so it stays clear of it.
    const QRect box(area.right() + 1 - voiceBox, area.top(), voiceBox, voiceBox);
    fillRounded(painter, box, 12, colors::field);
    paintIcon(painter, centeredIn(box, {30, 30}), isPlaying ? "pause" : "volume_up",
              isPlaying ? colors::success : colors::primary);
}

void paintRecord(QPainter& painter, const QRect& area, const FavoriteBody& body)
{
    paintIcon(painter, QRectF(area.left(), area.top() + 2, 18, 18), "chat_bubble_outline", colors::secondaryText);
    paintText(painter, QRect(area.left() + 24, area.top(), area.width() - 24, recordHeader), body.title, nameStyle);
    const int step = lineHeight(lineStyle) + lineGap;
    const int boxHeight = 2 * recordInset + int(body.lines.size()) * step - lineGap;
    // The icon and title fill the header row, then come 8 pixels and the grey box. The same
    // distances are added up in recordHeight; changing one alone would cut off the record or leave
    // a blank strip.
    const QRect box(area.left(), area.top() + recordHeader + 8, area.width(), boxHeight);
    fillRounded(painter, box, 8, colors::field);
    for (qsizetype index = 0; index < body.lines.size(); ++index)
        paintText(painter,
                  QRect(box.left() + recordInset, box.top() + recordInset + int(index) * step,
                        box.width() - 2 * recordInset, lineHeight(lineStyle)),
                  body.lines[index], lineStyle);
    // The 7 here is the 6 of recordHeight, since QRect::bottom lies one pixel short of the box's
    // lower edge. With the numbers there, the box ends at 122 and the count runs from 128 to 144.
    if (!body.detail.isEmpty())
        paintText(painter, QRect(area.left(), box.bottom() + 7, area.width(), lineHeight(styles::caption)), body.detail,
                  styles::caption);
}

void paintCard(QPainter& painter, const QRect& area, const FavoriteBody& body, QWidget* host)
{
    const QRect face(area.topLeft(), QSize(avatar, avatar));
    const QString icon = body.kind == Kind::UserCard ? "person" : "group";
    paintPicture(painter, face, body.picture, ImageFit::Cover, icon, colors::hint, host);
    const QRect text = area.adjusted(avatar + 12, 0, 0, 0);
    // A user card is made without a detail, so its name gets the avatar's full height instead of
    // the upper line.
    if (body.detail.isEmpty())
        return paintText(painter, QRect(text.left(), area.top(), text.width(), avatar), body.title, nameStyle);
    // The two lines share the avatar's 44 pixels: the title takes 1 to 22 and the detail 23 to 42.
    paintText(painter, QRect(text.left(), area.top() + 1, text.width(), 22), body.title, nameStyle);
    paintText(painter, QRect(text.left(), area.top() + 23, text.width(), 20), body.detail, lineStyle);
}

} // namespace

TextBlock favoriteTextBlock(const FavoriteBody& body, int width)
{
    if (body.kind != Kind::Text)
        return {};
    // A text of exactly 4000 units is shown whole; one more and it is cut to 4000 with an
    // ellipsis.
    const QString shown = body.text.size() > longestText ? body.text.left(longestText) + "…" : body.text;
    // A list not yet laid out can give a width of zero or less once the margins are taken off, so
    // at least one pixel is used.
    return {shown, styles::body, std::max(width, 1), textOptions};
}

int favoriteBodyHeight(const FavoriteBody& body, const TextBlock& text)
{
    switch (body.kind) {
    case Kind::Image:
    case Kind::Video: return media;
    case Kind::Sticker: return sticker;
    case Kind::Voice: return voiceBox;
    case Kind::Record: return recordHeight(body);
    case Kind::Invitation:
    case Kind::GroupCard:
    case Kind::UserCard: return avatar;
    // An empty text still takes one line, so its card does not collapse.
    case Kind::Text: return std::max(text.size().height(), lineHeight(styles::body));
    }
    Q_UNREACHABLE();
}

void paintFavoriteBody(QPainter& painter, const QRect& area, const FavoriteBody& body, const TextBlock& text,
                       bool isPlaying, QWidget* host)
{
    switch (body.kind) {
    case Kind::Image:
        return paintPicture(painter, QRect(area.topLeft(), QSize(media, media)), getPreviewUrl(body.picture),
                            ImageFit::Cover, "image", colors::hint, host);
    case Kind::Video: return paintVideo(painter, QRect(area.topLeft(), QSize(media, media)), body.picture, host);
    case Kind::Sticker:
        // Contain shows the whole sticker inside its square, while the other pictures use Cover,
        // which fills the area and may crop the edges.
        return paintPicture(painter, QRect(area.topLeft(), QSize(sticker, sticker)), body.picture, ImageFit::Contain,
                            "emoji_emotions", colors::warning, host);
    case Kind::Voice: return paintVoice(painter, area, body, isPlaying);
    case Kind::Record: return paintRecord(painter, area, body);
    case Kind::Invitation:
    case Kind::GroupCard:
    case Kind::UserCard: return paintCard(painter, area, body, host);
    case Kind::Text: return text.paint(painter, area.topLeft());
    }
}

// The wording follows what is drawn: a voice reads "播放语音 12"" or, while playing, "暂停语音 12"". A
// long text is cut at the same length as on the card, without the ellipsis.
QString favoriteBodyLabel(const FavoriteBody& body, bool isPlaying)
{
    switch (body.kind) {
    case Kind::Image: return "图片";
    case Kind::Video: return "视频";
    case Kind::Sticker: return "动画表情";
    case Kind::Voice: return (isPlaying ? "暂停语音 " : "播放语音 ") + body.title;
    case Kind::Record: return body.title + " " + body.lines.join(" ") + " " + body.detail;
    case Kind::Invitation:
    case Kind::GroupCard: return body.title + " " + body.detail;
    case Kind::UserCard: return body.title;
    case Kind::Text: return body.text.left(longestText);
    }
    Q_UNREACHABLE();
}

} // namespace ondrel
