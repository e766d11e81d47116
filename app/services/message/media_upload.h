#pragma once

#include "core/common/task.h"
#include "core/network/progress.h"

#include <QJsonObject>
#include <QSize>

namespace ondrel {

/// Adds a picture's size to a content under both of its spellings; an invalid size adds nothing.
void putMediaSize(QJsonObject& content, QSize size);

/// Uploads the file of an image, voice note or video (by its type code), and gives `content` with the server's
/// addresses in place of the local ones. Throws when the server gives no usable address.
Task<QJsonObject> uploadMessageFile(int messageType, QJsonObject content, QString path, Progress onProgress = {});

/// Throws as `uploadMessageFile` does when such a content still points at a local file.
void requireUploaded(int messageType, const QJsonObject& content);

} // namespace ondrel
