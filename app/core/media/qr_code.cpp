#include "core/media/qr_code.h"

#include "core/platform/modules.h"

#include <QImageReader>
#include <QPainter>

namespace ondrel::QrCode {

namespace {

constexpr int largestSide = 4096;

/// The library behind the codes lives in a module of its own (modules/qr_code), opened by the first code.
struct Codes {
    using Encode = void(const QString& text, int eccLevel, QImage* image);
    using Read = bool(const QImage& grey, QString* text);

    Encode* encode = moduleEntry<Encode>("ondrel_qr_code", "ondrelEncodeQrCode");
    Read* read = moduleEntry<Read>("ondrel_qr_code", "ondrelReadQrCode");
};

const Codes& codes()
{
    static const Codes loaded;
    return loaded;
}

/// On white with a margin, because a saved code may be transparent or cut right at its edge.
QImage greyOnPaper(const QImage& picture)
{
    constexpr int margin = 16;
    QImage paper(picture.size().grownBy({margin, margin, margin, margin}), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(QRect(QPoint(margin, margin), picture.size()), picture);
    return paper.convertToFormat(QImage::Format_Grayscale8);
}

std::optional<QString> read(const QImage& picture)
{
    if (picture.isNull() || !codes().read)
        return std::nullopt;
    QImage grey = greyOnPaper(picture);
    // The second pass finds the light-on-dark codes of dark themes.
    for (int pass = 0; pass < 2; ++pass) {
        if (QString text; codes().read(grey, &text))
            return text;
        grey.invertPixels();
    }
    return std::nullopt;
}

} // namespace

QImage encode(const QString& text, Correction correction)
{
    QImage image;
    if (codes().encode)
        codes().encode(text, 2 * int(correction) + 2, &image);
    return image;
}

Task<std::optional<QString>> decode(QImage picture)
{
    return runInBackground([picture = std::move(picture)] { return read(picture); });
}

Task<std::optional<QString>> decodeFile(QString path)
{
    return runInBackground([path = std::move(path)] {
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        if (const QSize size = reader.size(); std::max(size.width(), size.height()) > largestSide)
            reader.setScaledSize(size.scaled(largestSide, largestSide, Qt::KeepAspectRatio));
        const QImage picture = reader.read();
        if (picture.isNull())
            throw Error(reader.errorString());
        return read(picture);
    });
}

} // namespace ondrel::QrCode
