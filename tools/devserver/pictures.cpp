/*
 * Paints avatars, emblems, landscapes and QR codes, and encodes them as image files. The first
 * three choose their colours by `variant` and pass a drawing function to `paint`, which lays the
 * gradient and sets up coordinates 100 units high. The small helpers draw in those units, later
 * shapes covering earlier ones, so the order of calls matters. The QR code bypasses `paint` and
 * works in whole pixels.
 */
#include "devserver/pictures.h"

#include "core/media/qr_code.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace ondrel::devserver {

namespace {

// Colours are written without alpha; `QColor` makes an opaque colour of such a number.
struct Palette {
    QRgb light;
    QRgb deep;
    QRgb accent;
};

// The 11 palettes, 4 skins, 5 hair colours and 6 hair styles are each chosen by remainder, so
// avatars repeat only after 660 variants. Adding or removing an entry changes the look of existing
// variants.
constexpr Palette palettes[] = {
    {0x9be7ff, 0x4f8dfd, 0xffffff}, {0xffd9c0, 0xff8fa3, 0x7a4fd6}, {0xc6f6d5, 0x38b2ac, 0xfff3c4},
    {0xfff1b8, 0xffa940, 0x2f6fde}, {0xe5d4ff, 0x8b6cf0, 0xffd166}, {0xbfe9f5, 0x3b9fc6, 0xff7b6b},
    {0xffe0ec, 0xf27bb0, 0xffffff}, {0xdcf5b0, 0x5bbf6a, 0x2d4a7a}, {0xcdd9f0, 0x5a6fa8, 0xffb454},
    {0xffdfba, 0xf2704f, 0x1f7a74}, {0xb8f2e6, 0x3877ff, 0xffffff},
};
constexpr QRgb skins[] = {0xffdfc8, 0xf9d0b0, 0xffe6d5, 0xeebf9a};
constexpr QRgb hairs[] = {0x2b2a3a, 0x5a3a2e, 0x3a2f2f, 0x7a4a32, 0x232838};
constexpr QRgb ink = 0x33303f;

/// Short and long in turn, so that even variants suit men and odd ones women.
enum class Hair { Parted, Long, Curly, Bun, Quiff, Bob, Count };

template <class T, size_t count>
const T& pick(const T (&choices)[count], int variant)
{
    // The unsigned remainder keeps negative variants in range: for 4 choices, -1 becomes
    // 4294967295 and gives index 3.
    return choices[uint(variant) % count];
}

// `share` runs from 0 for `from` to 1 for `to`. Alpha is not carried over, so the result is
// opaque.
QColor mix(QColor from, QColor to, float share)
{
    return QColor::fromRgbF(std::lerp(from.redF(), to.redF(), share), std::lerp(from.greenF(), to.greenF(), share),
                            std::lerp(from.blueF(), to.blueF(), share));
}

/// Runs `draw` on a gradient, in coordinates in which the picture is 100 high.
QImage paint(QSize size, QColor top, QColor bottom, const std::function<void(QPainter&)>& draw)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, size.width() * 0.3, size.height());
    gradient.setStops({{0, top}, {1, bottom}});
    // A new `QImage` has undefined pixels, so this must cover them all. It comes before the
    // scaling because the rectangle is in pixels.
    painter.fillRect(picture.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Both axes use the height, so circles stay round: at 1280 by 853 a unit is 8.53 pixels and
    // the picture about 150 units wide.
    painter.scale(size.height() / 100.0, size.height() / 100.0);
    draw(painter);
    painter.end();
    return picture;
}

// `width` and `height` are radii, as `drawEllipse` takes them with a centre: 42 gives an oval 84
// across.
void oval(QPainter& painter, QColor colour, QPointF centre, qreal width, qreal height)
{
    painter.setBrush(colour);
    painter.drawEllipse(centre, width, height);
}

void box(QPainter& painter, QColor colour, const QRectF& rect, qreal radius)
{
    painter.setBrush(colour);
    painter.drawRoundedRect(rect, radius, radius);
}

void drawHairBehind(QPainter& painter, Hair style, QColor colour)
{
    if (style == Hair::Long)
        box(painter, colour, {24, 19, 52, 72}, 26);
    if (style == Hair::Bob)
        box(painter, colour, {24, 19, 52, 53}, 23);
    if (style == Hair::Bun)
        oval(painter, colour, {50, 17}, 10, 9);
    if (style == Hair::Quiff)
        oval(painter, colour, {55, 24}, 16, 9);
    // Seven circles form an arch over the head. Polar angles turn counterclockwise with y pointing
    // down, so 90 degrees puts one at (50, 23), above the centre.
    if (style == Hair::Curly)
        for (int degrees = 0; degrees <= 180; degrees += 30)
            oval(painter, colour, QPointF(50, 41) + QLineF::fromPolar(18, degrees).p2(), 8.5, 8.5);
}

// Outlines the hair from the left temple over the crown to the right, then back in two curves that
// meet at `parting`, 32 units down. A larger `parting` moves that point to the right.
void drawFringe(QPainter& painter, Hair style, QColor colour)
{
    const qreal parting = style == Hair::Long ? 50 : style == Hair::Parted || style == Hair::Bob ? 60 : 40;
    QPainterPath fringe({28.5, 49});
    fringe.cubicTo(23, 12, 77, 12, 71.5, 49);
    fringe.quadTo(parting + 7, 43, parting, 32);
    fringe.quadTo(parting - 9, 42, 28.5, 49);
    painter.fillPath(fringe, colour);
}

// Changes the pen and leaves it set, so shapes drawn afterwards would get outlines; `paintAvatar`
// therefore calls it last.
void drawFace(QPainter& painter, bool withGlasses)
{
    for (const qreal side : {-1, 1}) {
        oval(painter, ink, {50 + side * 8.5, 51}, 1.9, 2.4);
        oval(painter, QColor(255, 120, 120, 70), {50 + side * 13, 58}, 4, 2.6);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xb5524a), 1.6, Qt::SolidLine, Qt::RoundCap));
    // Angles count in sixteenths of a degree: the arc runs from 205 to 335 degrees, through the
    // bottom at 270, which makes a smile.
    painter.drawArc(QRectF(44.5, 54, 11, 8.5), 205 * 16, 130 * 16);
    if (!withGlasses)
        return;
    painter.setPen(QPen(QColor(ink), 1.1));
    for (const qreal x : {41.5, 58.5})
        painter.drawEllipse(QPointF(x, 51), 6.3, 5.8);
    painter.drawLine(QLineF(47.8, 50.5, 52.2, 50.5));
}

// The closed outline of a hill chain, starting left of the picture and ending at or past `width`,
// so no gap shows at the sides. It draws from the caller's generator, so each call moves on the
// numbers that the next one gets.
QPainterPath ridge(QRandomGenerator& random, qreal width, qreal level, qreal step)
{
    QPainterPath path({-step, 100});
    QPointF last(-step, level);
    path.lineTo(last);
    for (int turn = 0; last.x() < width; ++turn) {
        const qreal rise = (turn % 2 ? -1 : 1) * (1.5 + random.bounded(6.0));
        const QPointF next(last.x() + step * (0.7 + random.bounded(0.6)), level + rise);
        // Both control points lie halfway across, each level with its own end, so the curve is
        // flat at each join and shows no kink.
        const qreal middle = (last.x() + next.x()) / 2;
        path.cubicTo({middle, last.y()}, {middle, next.y()}, next);
        last = next;
    }
    path.lineTo(last.x(), 100);
    return path;
}

} // namespace

QImage paintAvatar(int variant, int side)
{
    const Palette& palette = pick(palettes, variant);
    const auto style = Hair(uint(variant) % uint(Hair::Count));
    const QColor skin = pick(skins, variant);
    const QColor hair = pick(hairs, variant);
    // Painted from back to front: halo, back hair, shoulders, neck, ears, head, fringe, face. The
    // shoulders are centred below the edge at 100, so just their top from 76 down is seen.
    return paint({side, side}, palette.light, palette.deep, [&](QPainter& painter) {
        oval(painter, QColor(255, 255, 255, 45), {50, 54}, 42, 42);
        drawHairBehind(painter, style, hair);
        oval(painter, palette.accent, {50, 104}, 33, 28);
        box(painter, skin.darker(108), {43, 62, 14, 21}, 7);
        for (const qreal x : {29.5, 70.5})
            oval(painter, skin.darker(104), {x, 52}, 3.8, 4.5);
        oval(painter, skin, {50, 48}, 20.5, 22.5);
        drawFringe(painter, style, hair);
        // Variants 2, 7, 12 and so on wear glasses. The hair colour goes by the same remainder, so
        // glasses come with the third one.
        drawFace(painter, uint(variant) % 5 == 2);
    });
}

QImage paintEmblem(int variant, int side)
{
    const Palette& palette = pick(palettes, variant);
    // Four to eight petals: variant 7 gets 6, each turned 60 degrees from the last.
    const int petals = 4 + int(uint(variant) % 5);
    return paint({side, side}, mix(palette.light, palette.deep, 0.35F), palette.deep, [&](QPainter& painter) {
        // Moves the origin to the middle, because `rotate` turns about the origin.
        painter.translate(50, 50);
        for (int petal = 0; petal < petals; ++petal) {
            oval(painter, QColor(255, 255, 255, 150), {0, -16}, 11, 17);
            painter.rotate(360.0 / petals);
        }
        oval(painter, palette.accent, {}, 7, 7);
    });
}

QImage paintLandscape(int variant, QSize size)
{
    const Palette& palette = pick(palettes, variant);
    const qreal width = 100.0 * size.width() / size.height();
    QRandomGenerator random{uint(variant)};
    return paint(size, mix(palette.deep, palette.light, 0.35F), QColor(0xfff6e5), [&](QPainter& painter) {
        const QPointF sun(width * (0.2 + random.bounded(0.6)), 22 + random.bounded(14));
        for (const qreal radius : {19, 13})
            oval(painter, QColor(255, 255, 255, 45), sun, radius, radius);
        oval(painter, QColor(0xfffbea), sun, 8, 8);
        const QColor nearest = mix(palette.deep, QColor(0x141c3a), 0.7F);
        // From the farthest ridge to the nearest, each lower, wider in its waves and darker. Layer
        // 2 lies around 71 with steps near 36 and is mixed half and half with `nearest`.
        for (int layer = 0; layer < 5; ++layer) {
            const QColor hazy = mix(palette.light, palette.deep, 0.4F + 0.15F * float(layer));
            painter.fillPath(ridge(random, width, 52 + layer * 9.5, 20 + layer * 8),
                             mix(hazy, nearest, float(layer) / 4));
        }
    });
}

QImage paintQrCode(const QString& text, int side)
{
    constexpr int quietModules = 2;
    const QImage modules = QrCode::encode(text);
    // Each module takes a whole number of pixels, so all are equally large. With 25 modules and a
    // side of 320, 320 / 29 gives 11 pixels, a code of 275 and a margin of 22. A side too small
    // for one pixel per module crops the code instead.
    const int codeSide = modules.width() * std::max(1, side / (modules.width() + 2 * quietModules));
    const int margin = (side - codeSide) / 2;
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).drawImage(QRect(margin, margin, codeSide, codeSide), modules);
    return picture;
}

// The result of saving is not reported: a format that Qt cannot write gives an empty array.
QByteArray encodePicture(const QImage& picture, const QByteArray& format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format.constData(), 85);
    return buffer.data();
}

} // namespace ondrel::devserver
