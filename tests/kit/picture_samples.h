/*
 * Makes the sample pictures that the picture tests decode, serve or read from disk, all built in
 * memory so that their size and colour are known exactly. The encoders return bytes, and fileWith
 * turns bytes into a path under the test's home directory.
 */
#pragma once

#include "support/test.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace ondrel::test {

inline QByteArray encoded(const QImage& image, const char* format = "png")
{
    QBuffer buffer;
    // Quality 100 keeps lossy formats close to the colour filled in.
    image.save(&buffer, format, 100);
    return buffer.data();
}

inline QByteArray plainPicture(QColor color, QSize size = {64, 64}, const char* format = "png")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return encoded(image, format);
}

/// One pixel that is red for 50 ms and then blue.
inline QByteArray blinkingGif()
{
    return QByteArray::fromHex("474946383961 01000100 800000 ff0000 0000ff"
                               "21f9040005000000 2c000000000100010000 0202440100"
                               "21f9040005000000 2c000000000100010000 02024c0100 3b");
}

inline QString fileWith(const QString& name, const QByteArray& bytes)
{
    // Opening for writing empties a file of the same name, so a reused name replaces the earlier
    // picture.
    QFile file(homeDir() + '/' + name);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

} // namespace ondrel::test
