#include "features/message/bubbles/bubble_skin.h"

#include "services/images/image_loader.h"
#include "services/images/image_url.h"
#include "services/message/message_content.h"
#include "shared/kit/paint.h"

#include <array>

namespace ondrel {

namespace {

using Cuts = std::array<double, 4>;

constexpr QSize largestSkin(1000, 1000);

/// From the first marker to just after the last, corners aside.
std::optional<std::pair<int, int>> markedSpan(int length, const std::function<QRgb(int)>& pixelAt)
{
    std::optional<std::pair<int, int>> span;
    for (int at = 1; at < length - 1; ++at) {
        const QRgb pixel = pixelAt(at);
        if (qAlpha(pixel) > 250 && qRed(pixel) < 10 && qGreen(pixel) < 10 && qBlue(pixel) < 10)
            span = {span ? span->first : at, at + 1};
    }
    return span;
}

/// The inner cuts lie on device pixels, so that no seam shows between two cells.
Cuts stretchedCuts(const Cuts& source, double start, double length, double ratio)
{
    const double before = source[1] - source[0];
    const double after = source[3] - source[2];
    const double shrink = length >= before + after ? 1 : length / (before + after);
    const auto snap = [ratio](double at) { return std::round(at * ratio) / ratio; };
    return {start, snap(start + before * shrink), snap(start + length - after * shrink), start + length};
}

QRectF cell(const Cuts& columns, const Cuts& rows, size_t column, size_t row)
{
    return {QPointF(columns[column], rows[row]), QPointF(columns[column + 1], rows[row + 1])};
}

} // namespace

NinePatch NinePatch::of(const QImage& image)
{
    const QRectF whole = image.rect();
    if (image.width() <= 2 || image.height() <= 2)
        return {whole, whole};
    const auto across = markedSpan(image.width(), [&](int x) { return image.pixel(x, 0); });
    const auto down = markedSpan(image.height(), [&](int y) { return image.pixel(0, y); });
    if (!across || !down)
        return {whole, centeredIn(whole, whole.size() / 3)};
    return {whole.adjusted(1, 1, -1, -1), {QPointF(across->first, down->first), QPointF(across->second, down->second)}};
}

void NinePatch::paint(QPainter& painter, const QRectF& area, const QImage& image) const
{
    const double ratio = painter.device()->devicePixelRatio();
    const Cuts fromColumns{bounds.left(), stretchRect.left(), stretchRect.right(), bounds.right()};
    const Cuts fromRows{bounds.top(), stretchRect.top(), stretchRect.bottom(), bounds.bottom()};
    const Cuts toColumns = stretchedCuts(fromColumns, area.left(), area.width(), ratio);
    const Cuts toRows = stretchedCuts(fromRows, area.top(), area.height(), ratio);

    const PainterSaver saver(painter);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (size_t index = 0; index < 9; ++index) {
        const QRectF from = cell(fromColumns, fromRows, index % 3, index / 3);
        const QRectF to = cell(toColumns, toRows, index % 3, index / 3);
        if (!from.isEmpty() && !to.isEmpty())
            painter.drawImage(to, image, from);
    }
}

BubbleSkin::BubbleSkin(const QString& address, std::function<void()> onLoaded)
{
    const QString source = decorationAddress(address);
    if (source.isEmpty())
        return;
    // A drawing has no pixels of its own, so a box would enlarge it.
    const ImageRequest request = source.startsWith(u"assets/")
                                     ? ImageRequest{source}
                                     : ImageRequest{optimizeOssImageUrl(source, 400), {largestSkin}};
    m_picture = ImageLoader::instance().picture(request);
    m_picture->changed().listen(this, std::move(onLoaded));
}

bool BubbleSkin::paint(QPainter& painter, const QRectF& area)
{
    if (!isReady())
        return false;
    if (!m_patch)
        m_patch = NinePatch::of(m_picture->image());
    m_patch->paint(painter, area, m_picture->image());
    return true;
}

} // namespace ondrel
