#pragma once

#include "core/common/task.h"

#include <QStringList>

class QImage;
class QMimeData;

namespace ondrel::DesktopClipboardUtil {

/// The picture files among the copied files, in their order.
QStringList imageFilesIn(const QMimeData& content);

/// The pictures of the clipboard's content as local files: the copied files themselves, or else the copied pixels in a
/// temporary file. It never fails, and `content` need not outlive the call.
Task<QStringList> getClipboardImages(const QMimeData& content);

/// Writes a PNG file whose name begins with `prefix` into the temporary folder; empty when that fails.
Task<QString> saveTemporaryPng(QString prefix, QImage image);

/// Puts the picture at a web or local address on the clipboard, as pixels and as a file. False when it cannot be read.
Task<bool> copyImageToClipboard(QString address);

} // namespace ondrel::DesktopClipboardUtil
