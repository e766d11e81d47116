#include "shared/kit/paint.h"

#include "core/common/process_wide.h"
#include "shared/kit/start_pictures.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QTextLayout>

namespace ondrel {

namespace {

constexpr int glyphSize = 240;

/// A key for `QPixmapCache` of a name and plain values, which are kept as they are: formatting them costs more than
/// the drawing that a cached picture saves.
template <class... Values>
QString cacheKey(const QString& name, const Values&... values)
{
    static_assert(((sizeof(Values) % sizeof(char16_t) == 0) && ...));
    // Made once at its full length: a shadow's key is made on every frame of a badge beside it.
    QString key;
    key.reserve(name.size() + ((sizeof(values) / sizeof(char16_t)) + ...));
    key.append(name);
    (key.append(QStringView(reinterpret_cast<const char16_t*>(&values), sizeof(values) / sizeof(char16_t))), ...);
    return key;
}

/// The icon font joins the letters of a name into one glyph.
QPainterPath loadGlyph(const QString& name)
{
    static const QRegularExpression variant("_(rounded|outlined|sharp)$");
    QFont font(QStringList{"Material Icons"});
    font.setPixelSize(glyphSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    QTextLayout layout(QString(name).remove(variant), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != 1) {
        qWarning("There is no icon named %s", qPrintable(name));
        return {};
    }
    return runs[0].rawFont().pathForGlyph(runs[0].glyphIndexes()[0]).translated(0, glyphSize);
}

const QPainterPath& glyph(const QString& name)
{
    static ProcessWide<QHash<QString, QPainterPath>> cache;
    auto& glyphs = cache.get();
    const auto found = glyphs.constFind(name);
    return found != glyphs.cend() ? *found : *glyphs.insert(name, loadGlyph(name));
}

/// Rings that fade outwards: cheaper than a blur, and they leave the covered middle alone.
void strokeShadow(QPainter& painter, const QRectF& area, double radius, int blur, const QColor& color)
{
    const double depth = std::min(blur / 2.0, std::min(area.width(), area.height()) / 2);
    for (double offset = 1 - std::floor(depth); offset <= blur; ++offset) {
        const double rest = 1 - (offset + depth) / (blur + depth);
        QColor ring = color;
        ring.setAlphaF(float(color.alphaF() * rest * rest * rest));
        strokeRounded(painter, area.adjusted(-offset, -offset, offset, offset), radius + offset, ring);
    }
}

} // namespace

QRectF centeredIn(const QRectF& area, const QSizeF& size)
{
    return {area.center() - QPointF(size.width(), size.height()) / 2, size};
}

bool isExposed(const QPainter& painter, const QRectF& area)
{
    return !painter.hasClipping() ||
           (painter.clipBoundingRect().intersects(area) && painter.clipRegion().intersects(area.toAlignedRect()));
}

void scaleAbout(QPainter& painter, const QPointF& center, double factor)
{
    painter.translate(center);
    painter.scale(factor, factor);
    painter.translate(-center);
}

QColor mix(const QColor& from, const QColor& to, double share)
{
    const auto between = [t = float(std::clamp(share, 0.0, 1.0))](float a, float b) { return std::lerp(a, b, t); };
    return QColor::fromRgbF(between(from.redF(), to.redF()), between(from.greenF(), to.greenF()),
                            between(from.blueF(), to.blueF()), between(from.alphaF(), to.alphaF()));
}

void fillRounded(QPainter& painter, const QRectF& area, double radius, const QBrush& brush)
{
    // A badge's frame beside a card repaints a little of the card's shadow: its path would be filled for nothing.
    if (painter.hasClipping() && !painter.clipBoundingRect().intersects(area))
        return;
    const PainterSaver saver(painter);
    radius = std::min(radius, std::min(area.width(), area.height()) / 2);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawRoundedRect(area, radius, radius);
}

void fillRounded(QPainter& painter, const QRectF& area, double radius, const QColor& color)
{
    if (color.alpha() > 0)
        fillRounded(painter, area, radius, QBrush(color));
}

void strokeRounded(QPainter& painter, const QRectF& area, double radius, const QColor& color, double width)
{
    if (color.alpha() == 0)
        return;
    const PainterSaver saver(painter);
    const double inset = width / 2;
    radius = std::max(0.0, std::min(radius, std::min(area.width(), area.height()) / 2) - inset);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(area.adjusted(inset, inset, -inset, -inset), radius, radius);
}

void paintShadow(QPainter& painter, const QRectF& area, double radius, int blur, const QColor& color)
{
    const double margin = blur + 1;
    // A card's pieces are painted wherever they come near what is repainted, which a shadow reaches less often.
    if (painter.hasClipping() &&
        !painter.clipBoundingRect().intersects(area.adjusted(-margin, -margin, margin, margin)))
        return;
    const QTransform& transform = painter.transform();
    if (transform.type() > QTransform::TxTranslate || !painter.device()) {
        strokeShadow(painter, area, radius, blur, color);
        return;
    }
    // Stroked once for each size and kept: beneath a card whose picture changes each frame (a call's video, a badge
    // beside it), the rings were stroked again for every frame. The picture starts on a whole device pixel, and the
    // rings keep their place within it.
    const double ratio = painter.device()->devicePixelRatioF();
    const QPointF corner = transform.map(area.topLeft() - QPointF(margin, margin)) * ratio;
    const QPointF whole(std::floor(corner.x()), std::floor(corner.y()));
    const QPointF fraction = (corner - whole) / ratio;
    static const QString name = "shadow";
    const QString key =
        cacheKey(name, area.width(), area.height(), radius, blur, color.rgba(), ratio, fraction.x(), fraction.y());
    QPixmap rings;
    if (!QPixmapCache::find(key, &rings)) {
        rings = QPixmap(((area.size() + QSizeF(2 * margin + 1, 2 * margin + 1)) * ratio).toSize());
        rings.setDevicePixelRatio(ratio);
        rings.fill(Qt::transparent);
        QPainter onto(&rings);
        strokeShadow(onto, QRectF(fraction + QPointF(margin, margin), area.size()), radius, blur, color);
        onto.end();
        QPixmapCache::insert(key, rings);
    }
    const PainterSaver saver(painter);
    painter.resetTransform();
    painter.drawPixmap(whole / ratio, rings);
}

int textWidth(const QString& text, const TextStyle& style)
{
    return qCeil(QFontMetricsF(style.font()).horizontalAdvance(text)) + 1;
}

int lineHeight(const TextStyle& style)
{
    return style.lineHeights().whole;
}

void paintText(QPainter& painter, const QRectF& area, const QString& text, const TextStyle& style,
               Qt::Alignment alignment)
{
    // Finding the font costs too, so a repaint that cannot reach the line, however it is aligned (no line is twice as
    // high as its font's size), ends here first.
    const int reach = 2 * style.pixelSize() + 2;
    if (!isExposed(painter, area.adjusted(-2, -reach, 2, reach)))
        return;
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    // The line may stand out of a low area, and shaping it is what costs.
    const double height = style.lineHeights().exact;
    const double top = alignment & Qt::AlignTop      ? area.top()
                       : alignment & Qt::AlignBottom ? area.bottom() - height
                                                     : area.center().y() - height / 2;
    if (!isExposed(painter, QRectF(area.left() - 2, top - 1, area.width() + 4, height + 2)))
        return;
    // No line shows more, and shaping a megabyte would stall the window.
    constexpr qsizetype longest = 400;
    const QFont font = style.font();
    QString line = text.left(longest).replace('\n', ' ');
    line = QFontMetricsF(font).elidedText(line, Qt::ElideRight, area.width());
    painter.setFont(font);
    painter.setPen(style.color);
    painter.drawText(area, int(alignment) | Qt::TextSingleLine | Qt::TextDontClip, line);
}

void paintIcon(QPainter& painter, const QRectF& area, const QString& icon, const QColor& color)
{
    if (icon.isEmpty())
        return;
    if (icon.contains('/')) {
        if (!paintAsset(painter, area, icon, Qt::KeepAspectRatio, color))
            qWarning("There is no asset named %s", qPrintable(icon));
        return;
    }
    const PainterSaver saver(painter);
    const double side = std::min(area.width(), area.height());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(centeredIn(area, {side, side}).topLeft());
    painter.scale(side / glyphSize, side / glyphSize);
    painter.fillPath(glyph(icon), color);
}

bool paintAsset(QPainter& painter, const QRectF& area, const QString& path, Qt::AspectRatioMode fit, const QColor& tint,
                AssetKept kept)
{
    const QSize size = (area.size() * painter.device()->devicePixelRatio()).toSize();
    if (size.isEmpty())
        return true;
    const QString key = cacheKey(path, size.width(), size.height(), int(fit), tint.rgba(), int(Theme::isDark()));
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        const AssetPicture picture{path, size, fit, tint.rgba(), Theme::isDark()};
        std::optional<QImage> image = StartPictures::take(picture);
        if (!image)
            image = renderAsset(picture);
        if (image->isNull())
            return false;
        pixmap = QPixmap::fromImage(*std::move(image));
        if (kept == AssetKept::kept)
            QPixmapCache::insert(key, pixmap);
    }
    painter.drawPixmap(QRect(area.topLeft().toPoint(), area.size().toSize()), pixmap);
    return true;
}

QString badgeText(qint64 count)
{
    return count > 99 ? "99+" : QString::number(count);
}

QSizeF badgeSize(const QString& text, double textSize)
{
    const TextStyle style{textSize, colors::white, QFont::Bold};
    const double height = std::max(16, lineHeight(style) + 2);
    return {std::max<double>(height, textWidth(text, style) + 8), height};
}

QRectF paintBadge(QPainter& painter, const QPointF& topRight, const QString& text, double textSize, const QColor& fill)
{
    const TextStyle style{textSize, colors::white, QFont::Bold};
    const QSizeF size = badgeSize(text, textSize);
    const QRectF pill(QPointF(topRight.x() - size.width(), topRight.y()), size);
    fillRounded(painter, pill, size.height(), fill);
    paintText(painter, pill.translated(0, -0.5), text, style, Qt::AlignHCenter);
    return pill;
}

void paintSpinner(QPainter& painter, const QRectF& area, double phase, const QColor& color)
{
    const PainterSaver saver(painter);
    const double width = std::clamp(area.width() / 10, 1.6, 3.5);
    const double sweep = 160 - 110 * std::cos(2 * M_PI * phase);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(area.adjusted(width, width, -width, -width), qRound((sweep / 2 - 720 * phase) * 16),
                    qRound(-sweep * 16));
}

} // namespace ondrel
