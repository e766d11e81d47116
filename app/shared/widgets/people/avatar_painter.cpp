#include "shared/widgets/people/avatar_painter.h"

#include "services/images/image_url.h"
#include "shared/kit/paint.h"
#include "shared/theme/palette.h"

#include <QTextBoundaryFinder>

namespace ondrel {

namespace {

constexpr double frameOverhang = 0.12;
using palette::avatarPainter::dotBorder;
using palette::avatarPainter::loadingFill;

// The cap at half the width turns a larger radius into a circle: at 40 px the default is 8, while
// a radius of 30 becomes 20.
double radiusOf(const AvatarSpec& spec, const QRectF& rect)
{
    return std::min(spec.borderRadius.value_or(rect.width() / 5), rect.width() / 2);
}

ImageState paintPhoto(QPainter& painter, const QRectF& rect, const AvatarSpec& spec, bool playGif, QWidget* host)
{
    if (!spec.avatarUrl.startsWith(u"http"))
        return ImageState::Failed;
    return paintImage(painter, rect,
                      {avatarImageUrl(spec.avatarUrl, rect.width()), ImageFit::Cover, radiusOf(spec, rect), playGif},
                      host);
}

void paintInitial(QPainter& painter, const QRectF& rect, const QString& initial, double share)
{
    const PainterSaver saver(painter);
    // The avatar does not grow with the font scale, so neither does its letter.
    QFont font = styles::body.bold().font();
    // QFont accepts only pixel sizes above 0, hence the floor of 1 for tiny boxes. A 44 px avatar
    // at share 0.45 gives 19.8, rounded to 20.
    font.setPixelSize(std::max(1, qRound(rect.width() * share)));
    painter.setFont(font);
    painter.setPen(colors::primary.get());
    // The letter is lifted by a 24th of its size, about 0.8 px for a 20 px font, and may spill
    // over the box rather than be clipped.
    painter.drawText(rect.translated(0, -font.pixelSize() / 24.0), Qt::AlignCenter | Qt::TextDontClip, initial);
}

void paintFigure(QPainter& painter, const QRectF& rect, bool isGroup, double share, ThemeColor color)
{
    paintIcon(painter, centeredIn(rect, rect.size() * share),
              isGroup ? "assets/icons/common/avatar_group.svg" : "assets/icons/common/avatar_person.svg", color);
}

QString pathOf(const QString& url)
{
    // Query and fragment go first, so that "A.GIF?w=80#x" is judged as "a.gif".
    return url.section('?', 0, 0).section('#', 0, 0).trimmed().toLower();
}

} // namespace

void paintAvatar(QPainter& painter, const QRectF& rect, const AvatarSpec& spec, QWidget* host)
{
    const bool gif = spec.avatarUrl.startsWith(u"http") && spec.avatarUrl.contains(u".gif", Qt::CaseInsensitive);
    const ImageState state = paintPhoto(painter, rect, spec, gif, host);
    // A GIF that failed falls through to the branch for loading and keeps the grey figure; only
    // other pictures get the initial.
    if (state == ImageState::Failed && !gif) {
        fillRounded(painter, rect, radiusOf(spec, rect), colors::primary.faded(0.15).get());
        paintInitial(painter, rect, spec.name.isEmpty() ? "?" : initialOf(spec.name).toUpper(), 0.45);
    } else if (state != ImageState::Shown) {
        fillRounded(painter, rect, radiusOf(spec, rect), loadingFill.get());
        paintFigure(painter, rect, spec.isGroup, 0.55, colors::hint);
    }
    paintAvatarFrame(painter, avatarFrameRect(rect), spec.accessoryUrl, host);
}

void paintOndrelAvatar(QPainter& painter, const QRectF& rect, const AvatarSpec& spec, QWidget* host)
{
    if (paintPhoto(painter, rect, spec, false, host) == ImageState::Failed) {
        fillRounded(painter, rect, radiusOf(spec, rect), colors::primary.faded(0.12).get());
        // A group gets the figure even when it has a name; a person gets it only without one.
        if (spec.isGroup || spec.name.isEmpty())
            paintFigure(painter, rect, spec.isGroup, 0.5, colors::primary);
        else
            paintInitial(painter, rect, initialOf(spec.name), 0.4);
    }
    paintAvatarFrame(painter, avatarFrameRect(rect), spec.accessoryUrl, host);
}

QRectF avatarFrameRect(const QRectF& rect)
{
    // A 40 px avatar has a frame box of 49.6 px, 4.8 px more on each side.
    const double overhang = rect.width() * frameOverhang;
    return rect.adjusted(-overhang, -overhang, overhang, overhang);
}

ImageSpec avatarFrameSpec(const QString& source, bool withGif)
{
    const QString trimmed = source.trimmed();
    // Other users choose this text, so it must never name a local file.
    const bool allowed =
        trimmed.startsWith(u"http://") || trimmed.startsWith(u"https://") || trimmed.startsWith(u"assets/");
    // The empty spec stands for no frame. The GIF test comes after trimming, so spaces around the
    // source do not change the outcome.
    if (!allowed || (!withGif && isGifUrl(trimmed)))
        return {};
    return {trimmed, ImageFit::Contain, 0, true, isJsonUrl(trimmed)};
}

ImageState paintAvatarFrame(QPainter& painter, const QRectF& rect, const QString& source, QWidget* host)
{
    return paintImage(painter, rect, avatarFrameSpec(source), host);
}

bool isGifUrl(const QString& url)
{
    // Matches ".gif" anywhere in the path, so "a.gif.webp" counts as a GIF too, whereas the JSON
    // test looks only at the end.
    return pathOf(url).contains(u".gif");
}

bool isJsonUrl(const QString& url)
{
    return pathOf(url).endsWith(u".json");
}

QString initialOf(const QString& name)
{
    // Cutting at a grapheme boundary keeps surrogate pairs and combined emoji whole. For an empty
    // name the finder gives -1, and left(-1) returns the whole, empty string.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
    return name.left(characters.toNextBoundary());
}

void paintOnlineStatus(QPainter& painter, const QRectF& avatar, const OnlineStatus& status)
{
    using namespace palette::avatarPainter;
    // Busy wins over online when both are set.
    const ThemeColor color{status.isBusy ? busyDot : status.isOnline ? onlineDot : offlineDot};
    const QSizeF size(status.dotSize, status.dotSize);
    // The dot ends 1 px beyond the corner: with a 40 px avatar at 0 and a 10 px dot it spans 31 to
    // 41.
    const QRectF dot(avatar.bottomRight() + QPointF(1 - size.width(), 1 - size.height()), size);
    const auto disc = [&](double outset, ThemeColor fill) {
        fillRounded(painter, dot.adjusted(-outset, -outset, outset, outset), status.dotSize, fill.get());
    };
    // The discs go from largest to smallest, since each covers the middle of the one before. A 10
    // px dot has a glow of 14 px and, with a border of 1.5, a coloured core of 7 px.
    disc(2, color.faded(0.08));
    disc(1, color.faded(0.14));
    disc(0, dotBorder);
    disc(-status.borderWidth, color);
}

} // namespace ondrel
