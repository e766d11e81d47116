#include "core/media/qr_code.h"

#include <QImageReader>
#include <QPainter>

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

namespace ondrel::QrCode {

namespace {

constexpr int largestSide = 4096;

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
    if (picture.isNull())
        return std::nullopt;
    QImage grey = greyOnPaper(picture);
    const auto hints = ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true);
    // The second pass finds the light-on-dark codes of dark themes.
    for (int pass = 0; pass < 2; ++pass) {
        const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                    int(grey.bytesPerLine()));
        for (const ZXing::Result& code : ZXing::ReadBarcodes(view, hints))
            if (code.isValid() && !code.text().empty())
                return QString::fromStdString(code.text());
        grey.invertPixels();
    }
    return std::nullopt;
}

} // namespace

QImage encode(const QString& text, Correction correction)
{
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setMargin(0).setEccLevel(2 * int(correction) + 2);
    // Naming a character set adds a marker that some readers trip over, so plain ASCII goes without.
    if (text.toUtf8().size() != text.size())
        writer.setEncoding(ZXing::CharacterSet::UTF8);
    try {
        const ZXing::BitMatrix modules = writer.encode(text.toStdWString(), 0, 0);
        QImage image(modules.width(), modules.height(), QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, modules.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        return image;
    } catch (const std::exception&) {
        return {};
    }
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
