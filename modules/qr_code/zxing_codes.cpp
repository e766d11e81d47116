// The encoder and reader behind core/media/qr_code.h.

#include <QImage>

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

/// One pixel a module, black on white; null when the text does not fit.
extern "C" Q_DECL_EXPORT void ondrelEncodeQrCode(const QString& text, int eccLevel, QImage* image)
{
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setMargin(0).setEccLevel(eccLevel);
    // Naming a character set adds a marker that some readers trip over, so plain ASCII goes without.
    if (text.toUtf8().size() != text.size())
        writer.setEncoding(ZXing::CharacterSet::UTF8);
    try {
        const ZXing::BitMatrix modules = writer.encode(text.toStdWString(), 0, 0);
        *image = QImage(modules.width(), modules.height(), QImage::Format_RGB32);
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                image->setPixel(x, y, modules.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    } catch (const std::exception&) {
        *image = QImage();
    }
}

/// The text of the first code in a greyscale picture; false when there is none.
extern "C" Q_DECL_EXPORT bool ondrelReadQrCode(const QImage& grey, QString* text)
{
    const auto hints = ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    for (const ZXing::Result& code : ZXing::ReadBarcodes(view, hints))
        if (code.isValid() && !code.text().empty()) {
            *text = QString::fromStdString(code.text());
            return true;
        }
    return false;
}
