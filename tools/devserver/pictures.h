#pragma once

#include <QImage>

// Pictures without text, so that they look the same whatever fonts there are. A variant always gives the same picture.

namespace ondrel::devserver {

/// A portrait on a soft gradient: a man for an even variant, a woman for an odd one.
QImage paintAvatar(int variant, int side = 320);
/// A symmetric pattern, for groups.
QImage paintEmblem(int variant, int side = 320);
/// Hills under a sky: stands in for a photograph.
QImage paintLandscape(int variant, QSize size = {1280, 853});
QImage paintQrCode(const QString& text, int side = 320);

/// `format` is "png", "jpg" or "webp".
QByteArray encodePicture(const QImage& picture, const QByteArray& format = "png");

} // namespace ondrel::devserver
