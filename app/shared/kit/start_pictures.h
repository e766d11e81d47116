#pragma once

#include <QImage>

#include <chrono>
#include <optional>

namespace ondrel {

/// One picture from the assets at one size, as `paintAsset` draws it.
struct AssetPicture {
    QString path;
    QSize size;
    Qt::AspectRatioMode fit = Qt::KeepAspectRatio;
    /// Transparent for none.
    QRgb tint = 0;
    bool dark = true;

    bool operator==(const AssetPicture&) const = default;
};

/// Draws it on any thread; a null image when there is no such asset.
QImage renderAsset(const AssetPicture& picture);

/// Pictures that the first frames draw, drawn ahead on a thread of their own: at every start the list of those that
/// the last start drew in its first seconds, so that the window finds them ready rather than drawing each in turn.
namespace StartPictures {

/// Where the program keeps its list, in the cache folder.
QString listFile();

/// Starts drawing those that `listFile` names, and writes there what this start draws until `recording` has passed.
/// A line that names no asset, or a size out of bounds, is passed over.
void prepare(const QString& listFile, std::chrono::milliseconds recording);

/// The picture drawn ahead, or nullopt when it was not asked for; if it is being drawn this waits for it. While the
/// list is being recorded, notes the picture.
std::optional<QImage> take(const AssetPicture& picture);

/// Some of the list is still to be drawn.
bool isDrawing();

} // namespace StartPictures

} // namespace ondrel
