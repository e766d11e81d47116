/*
 * Measures, paints and names the body of one entry in a merged record. The three public functions
 * each branch on the item's kind and keep no state. The area passed to paintHistoryBody should
 * have the size historyBodySize gave for the same item, because insets and fixed offsets are
 * shared between measuring and painting. Pictures go through paintPicture, whose state decides
 * whether a placeholder is drawn.
 */
#include "features/message/forward/history_body.h"

#include "services/images/image_url.h"
#include "shared/kit/paint.h"
#include "shared/kit/text.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/image_painter.h"

#include <QPainterPath>

namespace ondrel {

namespace {

using Kind = HistoryItem::Kind;

constexpr double radius = 10;
constexpr QSize textInset(12, 8);
constexpr int iconRoom = 44;
constexpr int cardFooter = 30;
using palette::historyBody::bubbleFill;
using palette::historyBody::videoFill;
constexpr TextStyle fileStyle{13};

// Without a picture the box is 120 square, and with unknown dimensions 200 square. Otherwise the
// picture is scaled to fit 200 by 200, small ones upwards too, and no side falls below 75:
// 1000x500 gives 200x100, while 2000x200 gives 200x20 and then 200x75.
QSize imageSize(const HistoryItem& item)
{
    if (item.picture.isEmpty())
        return {120, 120};
    return item.pixels.isEmpty() ? QSize(200, 200)
                                 : item.pixels.scaled(200, 200, Qt::KeepAspectRatio).expandedTo({75, 75});
}

// An empty source is reported as Failed without asking the image painter, so callers need just one
// placeholder path.
ImageState paintPicture(QPainter& painter, const QRectF& area, const ImageSpec& spec, QWidget* host)
{
    return spec.source.isEmpty() ? ImageState::Failed : paintImage(painter, area, spec, host);
}

void paintTextBubble(QPainter& painter, const QRect& area, const QString& text)
{
    QPainterPath bubble;
    // The small square added next overlaps the bubble to make its top left corner almost sharp.
    // With the default odd-even rule the overlap would be left as a hole.
    bubble.setFillRule(Qt::WindingFill);
    bubble.addRoundedRect(area, radius, radius);
    bubble.addRoundedRect(QRectF(area.topLeft(), QSizeF(radius + 2, radius + 2)), 2, 2);
    painter.fillPath(bubble, bubbleFill.get());
    // Takes off the same inset that historyBodySize added, so the text wraps at the width it was
    // measured with.
    TextBlock(text, styles::body, area.width() - 2 * textInset.width())
        .paint(painter, area.topLeft() + QPoint(textInset.width(), textInset.height()));
}

void paintPhoto(QPainter& painter, const QRect& area, const HistoryItem& item, QWidget* host)
{
    const ImageState state = paintPicture(painter, area, {getPreviewUrl(item.picture), ImageFit::Cover, radius}, host);
    if (state == ImageState::Loading) {
        paintImageLoading(painter, area, radius, host);
    } else if (state == ImageState::Failed) {
        fillRounded(painter, area, radius, colors::field);
        paintIcon(painter, centeredIn(area, {36, 36}), item.isMissing ? "image" : "broken_image", colors::hint);
    }
}

void paintVideo(QPainter& painter, const QRect& area, const QString& poster, QWidget* host)
{
    // Loading and failure look alike here; the play disc and the badge are drawn over whichever
    // background results.
    if (paintPicture(painter, area, {poster, ImageFit::Cover, radius}, host) != ImageState::Shown)
        fillRounded(painter, area, radius, videoFill);
    const QRectF disc = centeredIn(area, {38, 38});
    fillRounded(painter, disc, 19, colors::black.faded(0.45));
    strokeRounded(painter, disc, 19, colors::white.faded(0.8), 1.2);
    paintIcon(painter, centeredIn(disc, {24, 24}), "play_arrow", colors::white);

    constexpr TextStyle style{10, colors::white};
    // The 25 is 20 before the text (5 margin, 12 icon, 3 gap) and 5 after it. For text 20 wide the
    // badge is 45 wide; in a 160x115 area at the origin, where right() is 159 and bottom() is 114,
    // it starts at (109, 91).
    const int width = textWidth("视频", style) + 25;
    const QRect badge(area.right() - 5 - width, area.bottom() - 23, width, 18);
    fillRounded(painter, badge, 5, colors::black.faded(0.55));
    paintIcon(painter, QRectF(badge.x() + 5, badge.y() + 3, 12, 12), "videocam", colors::white);
    paintText(painter, badge.adjusted(20, 0, 0, 0), "视频", style);
}

void paintIconLine(QPainter& painter, const QRect& area, const QString& icon, const QString& text,
                   const TextStyle& style)
{
    fillRounded(painter, area, radius, bubbleFill);
    paintIcon(painter, centeredIn(QRect(area.topLeft(), QSize(iconRoom, area.height())), {22, 22}), icon,
              colors::primary);
    // Text starts at 40 and stops 12 short of the right edge. A file line measured as 44 + text +
    // 12 therefore leaves the text 4 pixels to spare.
    paintText(painter, area.adjusted(iconRoom - 4, 0, -12, 0), text, style);
}

void paintCard(QPainter& painter, const QRect& area, const HistoryItem& item, QWidget* host)
{
    const bool isGroup = item.kind == Kind::GroupCard;
    paintShadow(painter, area.translated(0, 1), radius, 4, colors::black.faded(0.04));
    fillRounded(painter, area, radius, bubbleFill);
    strokeRounded(painter, area, radius, colors::divider);
    const QRect avatar(area.topLeft() + QPoint(12, 12), QSize(40, 40));
    if (paintPicture(painter, avatar, {item.picture, ImageFit::Cover, 20}, host) != ImageState::Shown) {
        fillRounded(painter, avatar, 20, colors::primary.faded(0.14));
        paintIcon(painter, centeredIn(avatar, {22, 22}), isGroup ? "group" : "person", colors::primary);
    }
    // right() is the last pixel inside the avatar, so adding 11 leaves a gap of 10. In a card 220
    // wide the name runs from 62 to 208, which keeps 12 free on the right.
    paintText(painter, QRect(avatar.right() + 11, avatar.y(), area.width() - 74, 40), item.text, styles::body.bold());
    const QRect footer = area.adjusted(12, area.height() - cardFooter, -12, 0);
    painter.fillRect(QRect(footer.topLeft(), QSize(footer.width(), 1)), colors::divider.get());
    paintText(painter, footer, isGroup ? "群名片" : "个人名片", {11, colors::secondaryText});
}

} // namespace

QSize historyBodySize(const HistoryItem& item, int maxWidth)
{
    switch (item.kind) {
    case Kind::Text: {
        const QSize text = TextBlock(item.text, styles::body, maxWidth - 2 * textInset.width()).size();
        // Empty text still gets a bubble one line high and 28 wide: the minimum of 4 plus 12 on
        // each side.
        return text.expandedTo({4, lineHeight(styles::body)}) + 2 * textInset;
    }
    case Kind::Image: return imageSize(item);
    case Kind::Video: return {160, 115};
    case Kind::Voice: return {iconRoom + textWidth(item.text, styles::body.bold()) + 36, 40};
    case Kind::Sticker: return item.picture.isEmpty() ? QSize(40, 40) : QSize(100, 100);
    // Measuring stops at 200 characters, which bounds the work for a very long name; the result is
    // then capped at maxWidth.
    case Kind::File: return {std::min(maxWidth, iconRoom + textWidth(item.text.left(200), fileStyle) + 12), 44};
    case Kind::UserCard:
    // The 64 holds the 40 pixel avatar with 12 above and below; paintCard places the footer
    // beneath it.
    case Kind::GroupCard: return {220, 64 + cardFooter};
    }
    // Every kind must return above, since reaching this point is undefined behaviour. A new kind
    // needs a case here as well as in painting.
    Q_UNREACHABLE();
}

void paintHistoryBody(QPainter& painter, const QRect& area, const HistoryItem& item, bool isPlaying, QWidget* host)
{
    switch (item.kind) {
    case Kind::Text: return paintTextBubble(painter, area, item.text);
    case Kind::Image: return paintPhoto(painter, area, item, host);
    case Kind::Video: return paintVideo(painter, area, item.picture, host);
    case Kind::Voice:
        return paintIconLine(painter, area, isPlaying ? "pause" : "volume_up", item.text, styles::body.bold());
    case Kind::File: return paintIconLine(painter, area, "insert_drive_file", item.text, fileStyle);
    case Kind::UserCard:
    case Kind::GroupCard: return paintCard(painter, area, item, host);
    case Kind::Sticker:
        // A sticker that is still loading leaves its area blank. The fallback icon keeps to a 40
        // pixel square at the top left, the whole area when there is no picture but just a corner
        // of the 100 pixel box when loading failed.
        if (paintPicture(painter, area, {item.picture, ImageFit::Contain, radius}, host) == ImageState::Failed)
            paintIcon(painter, QRect(area.topLeft(), QSize(40, 40)), "sentiment_satisfied_alt", colors::hint);
    }
}

// Kinds without words of their own get a fixed name, and a voice entry names the action a tap
// would have now. Text, files and cards fall through to their own text.
QString historyBodyLabel(const HistoryItem& item, bool isPlaying)
{
    switch (item.kind) {
    case Kind::Image: return "图片";
    case Kind::Video: return "视频";
    case Kind::Sticker: return "动画表情";
    case Kind::Voice: return (isPlaying ? "暂停语音 " : "播放语音 ") + item.text;
    default: return item.text;
    }
}

} // namespace ondrel
