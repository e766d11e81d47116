#include "support/pictures.h"

#include "support/test.h"

#include <QTimer>

#include <set>

namespace ondrel::test {

namespace {

constexpr QSize grid{16, 9};

/// A cell's colour as each channel clearly on or off, 1 red, 2 green, 4 blue, whatever the range of its coding; -1
/// for a shade between.
int primariesOf(QRgb cell)
{
    int primaries = 0;
    for (const auto& [value, bit] : {std::pair{qRed(cell), 1}, {qGreen(cell), 2}, {qBlue(cell), 4}}) {
        if (value >= 150)
            primaries |= bit;
        else if (value > 70)
            return -1;
    }
    return primaries;
}

/// How many cells in `rows` take one of `colours` (as `primariesOf` gives them), and how many of them they take.
std::pair<int, int> matches(const QImage& sample, std::pair<int, int> rows, const QList<int>& colours)
{
    int matching = 0;
    std::set<int> seen;
    for (int y = rows.first; y < rows.second; ++y)
        for (int x = 0; x < grid.width(); ++x)
            if (const int primaries = primariesOf(sample.pixel(x, y)); colours.contains(primaries)) {
                ++matching;
                seen.insert(primaries);
            }
    return {matching, int(seen.size())};
}

} // namespace

QImage sampledPicture(const QImage& picture)
{
    if (picture.isNull())
        return {};
    return picture.convertToFormat(QImage::Format_RGB32).scaled(grid, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage sampledPicture(const QString& cells)
{
    if (cells.size() != grid.width() * grid.height() * 6)
        return {};
    QImage sample(grid, QImage::Format_RGB32);
    for (int at = 0; at < grid.width() * grid.height(); ++at) {
        bool ok = false;
        const uint rgb = QStringView(cells).mid(at * 6, 6).toUInt(&ok, 16);
        if (!ok)
            return {};
        sample.setPixel(at % grid.width(), at / grid.width(), 0xff000000 | rgb);
    }
    return sample;
}

std::string cellsOf(const QImage& sample)
{
    if (sample.isNull())
        return "(none)";
    QString cells;
    for (int y = 0; y < sample.height(); ++y) {
        for (int x = 0; x < sample.width(); ++x)
            cells += QString::number(sample.pixel(x, y) & 0xffffff, 16).rightJustified(6, '0');
        cells += ' ';
    }
    return cells.toStdString();
}

bool shows(const QImage& sample, Source source)
{
    if (sample.isNull() || sample.size() != grid)
        return false;
    switch (source) {
    case Source::ColourBars: {
        // The upper two thirds: white, yellow, cyan, green, magenta, red and blue, scrolling.
        const auto [matching, colours] = matches(sample, {0, 6}, {7, 3, 6, 2, 5, 1, 4});
        return matching >= 6 * grid.width() / 2 && colours >= 4;
    }
    case Source::BrowserCamera: {
        // A dark green ground, and the bright green disc that turns in its middle.
        int ground = 0;
        int disc = 0;
        for (int y = 0; y < grid.height(); ++y)
            for (int x = 0; x < grid.width(); ++x) {
                const QRgb cell = sample.pixel(x, y);
                const bool greenOnly = qRed(cell) < 90 && qBlue(cell) < 90;
                ground += greenOnly && qGreen(cell) >= 100 && qGreen(cell) <= 180 ? 1 : 0;
                disc += greenOnly && qGreen(cell) >= 200 && std::abs(x * 2 + 1 - grid.width()) <= 6 ? 1 : 0;
            }
        return ground >= grid.width() * grid.height() / 2 && disc >= 2;
    }
    }
    return false;
}

bool differs(const QImage& sample, const QImage& other)
{
    if (sample.size() != other.size())
        return true;
    // Coding noise on a still picture stays well under this in every cell; motion passes it in a few.
    constexpr int apart = 40;
    int changed = 0;
    for (int y = 0; y < sample.height(); ++y)
        for (int x = 0; x < sample.width(); ++x) {
            const QRgb a = sample.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            changed += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                 std::abs(qBlue(a) - qBlue(b))}) > apart
                           ? 1
                           : 0;
        }
    return changed >= 2;
}

bool showsLive(const std::function<QImage()>& sample, Source source)
{
    QImage first;
    if (!eventually([&] { return shows(first = sample(), source); })) {
        ADD_FAILURE() << "not the source's picture: " << cellsOf(first);
        return false;
    }
    // The later sample is taken a second on at least: motion slower than that counts as none.
    QTimer aSecond;
    aSecond.setSingleShot(true);
    aSecond.start(1000);
    QImage later;
    if (!eventually([&] {
            later = sample();
            return !aSecond.isActive() && shows(later, source) && differs(later, first);
        })) {
        ADD_FAILURE() << "no motion from " << cellsOf(first) << "\nto " << cellsOf(later);
        return false;
    }
    return true;
}

} // namespace ondrel::test
