#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

#include <QSize>

namespace ondrel {

struct StickerPage {
    /// Objects with "id", "name", "imageUrl", "thumbUrl", "width" and "height".
    QList<Json> records;
    qint64 total = 0;
};

/// The signed-in user's own stickers. A failure is toasted and thrown.
namespace StickerApiService {

Task<StickerPage> list(int pageNo);
Task<> save(QString imageUrl, QString thumbUrl, QSize size);
Task<> remove(QString id);
/// Adds the sticker of a message. Fails for a content that is no JSON object.
Task<> collect(QString content);

} // namespace StickerApiService

} // namespace ondrel
