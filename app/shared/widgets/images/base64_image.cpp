/*
 * Decodes Base64 text to a picture in the background, and paints a picture stretched over a fixed
 * box with rounded corners.
 */
#include "shared/widgets/images/base64_image.h"

#include "core/media/picture_decoder.h"
#include "shared/kit/paint.h"

namespace ondrel {

Task<QImage> Base64Image::decode(const QString& text)
{
    // Takes what follows the last comma, or the whole text when there is none:
    // "data:image/png;base64,AAAA" gives "AAAA".
    return runInBackground([encoded = text.section(',', -1).toLatin1()] {
        return decodePicture(QByteArray::fromBase64(encoded), {{1024, 1024}});
    });
}

Base64Image::Base64Image(QImage picture, QSize size, double radius) : m_picture(std::move(picture)), m_radius(radius)
{
    setFixedSize(size);
}

void Base64Image::paintEvent(QPaintEvent*)
{
    const double ratio = devicePixelRatio();
    // Scaled to device pixels, then shrunk back by the brush: at ratio 2 a box of 100 gets 200
    // pixels and stays sharp.
    QBrush brush(m_picture.scaled(size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    brush.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    QPainter painter(this);
    fillRounded(painter, rect(), m_radius, brush);
}

} // namespace ondrel
