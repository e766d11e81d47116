/*
 * Approximates a Gaussian blur with six box blurs, three in each direction. Wide blurs run on a
 * shrunken copy, which is then scaled back up. Each pass transposes the image, so the number of
 * passes must stay even.
 */
#include "core/media/blur.h"

#include <array>
#include <cmath>

namespace ondrel {

namespace {

/// Averages each row over a sliding window and writes it as a column, so that two calls blur both ways.
QImage boxBlurTransposed(const QImage& source, int radius)
{
    QImage result(source.size().transposed(), source.format());
    uchar* const bits = result.bits();
    const qsizetype stride = result.bytesPerLine();
    const int last = source.width() - 1;
    const int window = 2 * radius + 1;
    for (int y = 0; y < source.height(); ++y) {
        const uchar* const row = source.constScanLine(y);
        // Outside the row the edge pixel repeats. The step of 4 requires a format of four bytes
        // per pixel.
        const auto pixel = [&](int x) { return row + 4 * std::clamp(x, 0, last); };
        std::array<int, 4> sums{};
        for (int x = -radius; x <= radius; ++x)
            for (int channel = 0; channel < 4; ++channel)
                sums[channel] += pixel(x)[channel];
        for (int x = 0; x <= last; ++x) {
            uchar* const out = bits + x * stride + 4 * y;
            const uchar* const entering = pixel(x + radius + 1);
            const uchar* const leaving = pixel(x - radius);
            for (int channel = 0; channel < 4; ++channel) {
                // Adding the radius rounds to nearest: with radius 1, a sum of 8 gives 9 / 3 = 3.
                // The sum slides on only after this.
                out[channel] = uchar((sums[channel] + radius) / window);
                sums[channel] += entering[channel] - leaving[channel];
            }
        }
    }
    return result;
}

} // namespace

QImage blurred(const QImage& image, double sigma)
{
    const double pixels = sigma * image.devicePixelRatio();
    if (image.isNull() || pixels < 0.5)
        return image;
    // Three box blurs of radius r come close to a Gaussian of sqrt(r * (r + 1)).
    const int radius = std::clamp(qRound(pixels - 0.5), 1, 3);
    // Ten pixels give radius 3, which covers about 3.46, so the copy is 2.89 times smaller.
    const double reduction = std::max(1.0, pixels / std::sqrt(radius * (radius + 1)));
    // Premultiplied colours keep transparent pixels from tinting their neighbours, and the minimum
    // of 1 keeps a thin image from vanishing.
    QImage work =
        image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
            .scaled((image.size() / reduction).expandedTo({1, 1}), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int pass = 0; pass < 6; ++pass)
        work = boxBlurTransposed(work, radius);
    work = work.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    work.setDevicePixelRatio(image.devicePixelRatio());
    return work;
}

} // namespace ondrel
