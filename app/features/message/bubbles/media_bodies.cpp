#include "features/message/bubbles/media_bodies.h"

#include "features/message/voice/voice_body.h"
#include "services/images/image_url.h"
#include "services/message/message_content.h"
#include "services/message/message_providers.h"
#include "shared/kit/animation.h"
#include "shared/navigation/modal.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/image_painter.h"

namespace ondrel {

namespace {

constexpr double mediaRadius = 10;
using palette::mediaBodies::loadingFill;

bool isKnown(QSizeF pixels)
{
    return pixels.width() > 0 && pixels.height() > 0;
}

QSize displaySize(const BodyContext& context, const QString& picture)
{
    QSizeF pixels(context.content.first("w", "width").number(), context.content.first("h", "height").number());
    if (!isKnown(pixels) && !picture.isEmpty())
        pixels = context.shapeOf(picture);
    const QSize size = calculateMediaDisplaySize(pixels);
    return {std::min(size.width(), context.maxWidth), size.height()};
}

/// A body that is one piece.
Body bareBody(QSize size, const QString& label, Piece::Paint paint, Piece::Handler onTap = {})
{
    Body body{.framed = false};
    body.drawing.size = size;
    Piece& piece = body.drawing.add({{}, size}, std::move(paint));
    piece.label = label;
    piece.onTap = std::move(onTap);
    return body;
}

QString posterOf(const BodyContext& context, const QString& video)
{
    const QString poster = context.content.first("poster", "cover").text();
    if (poster.isEmpty())
        return isWebUrl(video) ? resolveMediaUrl(videoSnapshotUrl(video)) : QString();
    // Until it is uploaded, a video names itself as its poster.
    return poster == video ? QString() : optimizeOssImageUrl(remoteAddress(poster), 200);
}

QString progressText(const QString& messageId)
{
    const double progress = uploadProgressProvider().progressOf(messageId).value_or(0);
    return progress > 0 ? QString::number(int(progress * 100)) + '%' : "正在上传...";
}

void paintUpload(QPainter& painter, const QRect& area, const QString& messageId, QWidget* host)
{
    fillRounded(painter, area, mediaRadius, colors::black.faded(0.45).get());
    const QRectF ring = centeredIn(area, {24, 24}).translated(0, -10);
    if (const double progress = uploadProgressProvider().progressOf(messageId).value_or(0); progress > 0) {
        strokeRounded(painter, ring, 12, colors::white.faded(0.3), 2.5);
        painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring.adjusted(1.25, 1.25, -1.25, -1.25), 90 * 16, -qRound(progress * 360 * 16));
    } else {
        paintSpinner(painter, ring, loopPhase(host, 1s, ring.toAlignedRect()), Qt::white);
    }
    paintText(painter, QRectF(area.x(), ring.bottom() + 6, area.width(), 14), progressText(messageId),
              {10, colors::white}, Qt::AlignHCenter);
}

void openVideo(const QString& video, bool canSave)
{
    const Path route = Path("/video_player").with("url", video).with("canSave", canSave);
    if (!ResponsiveUtil::isDesktop()) {
        routerProvider().push(route);
        return;
    }
    const QSize room = routerProvider().navigator()->size() - QSize(80, 80);
    showModal(nullptr, getPageForRoute(route),
              {.size = room.boundedTo({850, 520}),
               .radius = 12,
               .background = colors::black,
               .barrier = colors::black.faded(0.7)});
}

int stickerSide(const Json& value)
{
    return value.isNumber() && value.number() > 0 ? qRound(std::clamp(value.number(), 60.0, 160.0)) : 120;
}

} // namespace

QSize calculateMediaDisplaySize(QSizeF pixels)
{
    if (!isKnown(pixels))
        return {180, 135};
    // Beyond these ratios the box no longer changes.
    const double ratio = std::clamp(pixels.width() / pixels.height(), 0.1, 10.0);
    return QSizeF(ratio, 1).scaled(200, 260, Qt::KeepAspectRatio).toSize().expandedTo({75, 75});
}

void paintPlayMark(QPainter& painter, const QRectF& disc)
{
    fillRounded(painter, disc, disc.width(), colors::black.faded(0.45).get());
    paintIcon(painter, centeredIn(disc, disc.size() * 0.64), "play_arrow", Qt::white);
}

Body imageBody(const BodyContext& context)
{
    const ChatMessage& message = context.message();
    const QString image = messageImage(message);
    if (image.isEmpty())
        return noteBody(context, message.content, styles::body.in(context.ink()));
    const QString source = isWebUrl(image) ? getPreviewUrl(image) : image;
    const auto paint = [source, host = context.host](QPainter& painter, const QRect& at) {
        const ImageState state = paintImage(painter, at, {source, ImageFit::Cover, mediaRadius}, host);
        if (state == ImageState::Failed)
            paintImageError(painter, at, mediaRadius);
        else if (state == ImageState::Loading)
            fillRounded(painter, at, mediaRadius, loadingFill.get());
        else
            strokeRounded(painter, at, mediaRadius, colors::divider);
    };
    const bool isUploading = message.status == MessageStatus::uploading && image.startsWith('/');
    Piece::Handler onTap;
    if (!isUploading && context.callbacks.imageTap)
        onTap = [imageTap = context.callbacks.imageTap, image](QPoint) { imageTap(image); };
    return bareBody(displaySize(context, source), "图片消息", paint, onTap);
}

Body videoBody(const BodyContext& context)
{
    const ChatMessage& message = context.message();
    const Json address = context.content.first("videoUrl", "url");
    const QString video = ownLocalFile(message, address.text()).value_or(contentAddress(message, address));
    const QString poster = posterOf(context, video);
    const bool isUploading = message.status == MessageStatus::uploading && !isWebUrl(video);
    const auto paint = [=, id = message.id, host = context.host](QPainter& painter, const QRect& at) {
        const bool hasPoster =
            paintImage(painter, at, {poster, ImageFit::Cover, mediaRadius}, host) == ImageState::Shown;
        if (!hasPoster) {
            fillRounded(painter, at, mediaRadius, colors::black.faded(0.87).get());
            paintIcon(painter, QRect(at.x() + 8, below(at) - 28, 20, 20), "movie", colors::white.faded(0.3));
        }
        if (isUploading)
            return paintUpload(painter, at, id, host);
        const QRectF disc = centeredIn(at, {44, 44});
        paintPlayMark(painter, disc);
        strokeRounded(painter, disc, 22, colors::white.faded(0.5));
    };
    Piece::Handler onTap;
    if (!isUploading)
        onTap = [video, canSave = context.inputs.allowedDespite(context.inputs.forbidSave)](QPoint) {
            openVideo(video, canSave);
        };
    return bareBody(displaySize(context, poster), isUploading ? progressText(message.id) : "视频消息", paint, onTap);
}

Body voiceBody(const BodyContext& context)
{
    const VoiceBody voice(context.message());
    Drawing drawing{.size = voice.size().boundedTo({context.innerWidth(), voice.size().height()})};
    drawing
        .add({{}, drawing.size},
             [voice, host = context.host](QPainter& painter, const QRect& at) { voice.paint(painter, at, host); })
        .label = voice.label();
    drawing.add(QRect({}, drawing.size) + bubblePadding).onTap = [voice, host = context.host](QPoint) {
        voice.tap(host);
    };
    return {drawing};
}

Body stickerBody(const BodyContext& context)
{
    const QString address = contentAddress(context.message(), context.content.first("imageUrl", "url"));
    if (address.isEmpty())
        return noteBody(context, "[表情]", styles::body.in(context.ink()));
    const QSize size(stickerSide(context.content["width"]), stickerSide(context.content["height"]));
    const QString sticker = optimizeOssImageUrl(address, size.width());
    const QString thumbnail = optimizeOssImageUrl(remoteAddress(context.content["thumbUrl"].text()), size.width());
    return bareBody(size, "表情消息", [=, host = context.host](QPainter& painter, const QRect& at) {
        // Rounded like a tile of the picker, which shows on an opaque sticker only.
        const ImageState state = paintImage(painter, at, {sticker, ImageFit::Contain, mediaRadius}, host);
        if (state == ImageState::Failed)
            paintIcon(painter, centeredIn(at, {40, 40}), "insert_emoticon", colors::warning);
        else if (state == ImageState::Loading && thumbnail != sticker)
            paintImage(painter, at, {thumbnail, ImageFit::Contain, mediaRadius}, host);
    });
}

} // namespace ondrel
