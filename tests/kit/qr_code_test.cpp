/*
 * Checks that a text survives the way into a QR code and back, from memory and from picture files.
 * A file without a readable code gives nullopt, while a file that is no picture throws.
 */
#include "core/media/qr_code.h"
#include "support/test.h"

#include <QFile>

namespace ondrel {
namespace {

using test::await;

QImage enlarged(const QImage& code)
{
    return code.scaled(code.size() * 5);
}

TEST(QrCode, ReadsBackWhatItWrote)
{
    for (const QString text : {"https://example.com/download?scan=true&userId=7", "群名片 🎉"}) {
        EXPECT_EQ(await(QrCode::decode(enlarged(QrCode::encode(text)))), text);
        EXPECT_GT(QrCode::encode(text, QrCode::Correction::High).width(),
                  QrCode::encode(text, QrCode::Correction::Low).width());
    }
    EXPECT_TRUE(QrCode::encode("").isNull());
    EXPECT_TRUE(QrCode::encode(QString(5000, 'x')).isNull());
}

TEST(QrCode, ReadsTransparentAndLightOnDarkFiles)
{
    const QImage code = enlarged(QrCode::encode("hello"));
    QImage inverted = code.copy(code.rect().adjusted(-30, -30, 30, 30));
    inverted.fill(Qt::white);
    QPainter(&inverted).drawImage(30, 30, code);
    inverted.invertPixels();
    // The code lives in the alpha channel alone: its colour is black throughout, and the inverted
    // copy makes dark modules opaque and light ones transparent. Dropping the alpha would leave a
    // black square.
    QImage transparent(code.size(), QImage::Format_ARGB32);
    transparent.fill(Qt::black);
    QImage ink = code;
    ink.invertPixels();
    transparent.setAlphaChannel(ink);

    // PNG bytes go under a jpg name, so decoding has to go by the content.
    const QString path = test::homeDir() + "/code.jpg";
    for (const QImage& picture : {inverted, transparent}) {
        ASSERT_TRUE(picture.save(path, "png"));
        EXPECT_EQ(await(QrCode::decodeFile(path)), "hello");
    }

    // At five times the size, 40 pixels cover just 8 of the code's own, a valid picture with too
    // little to read.
    ASSERT_TRUE(code.copy(0, 0, 40, 40).save(path));
    EXPECT_EQ(await(QrCode::decodeFile(path)), std::nullopt);
    QFile::resize(path, 0);
    EXPECT_THROW(await(QrCode::decodeFile(path)), Error);
}

} // namespace
} // namespace ondrel
