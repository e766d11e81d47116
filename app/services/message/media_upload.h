#pragma once

#include "core/common/message_type.h"
#include "core/common/task.h"
#include "core/network/progress.h"

#include <QJsonObject>
#include <QSize>

namespace ondrel {

/// Adds a picture's size to a content under both of its spellings; an invalid size adds nothing.
void putMediaSize(QJsonObject& content, QSize size);

/// Uploads the file of an image, voice note or video, and gives `content` with the server's
/// addresses in place of the local ones. Throws when the server gives no usable address.
Task<QJsonObject> uploadMessageFile(MessageType type, QJsonObject content, QString path, Progress onProgress = {});

/// Throws as `uploadMessageFile` does when such a content still points at a local file.
void requireUploaded(MessageType type, const QJsonObject& content);

} // namespace ondrel
