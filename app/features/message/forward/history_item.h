#pragma once

#include "core/common/json.h"
#include "core/common/path.h"

#include <QSize>

namespace ondrel {

/// One message of a merged record as its reader shows it. Other people wrote it, so it never names a local file.
struct HistoryItem {
    enum class Kind { Text, Image, Video, Voice, Sticker, File, UserCard, GroupCard };

    static HistoryItem from(const Json& item);

    /// Its place in the record.
    int index = 0;
    QString sender;
    Kind kind = Kind::Text;
    /// The text, the name of a file or card, or a voice's length.
    QString text;
    /// The web address of what is drawn: the image, poster, sticker or avatar.
    QString picture;
    /// The web address of a voice.
    QString sound;
    /// It names a file on somebody's machine.
    bool isMissing = false;
    /// Of an image, where the message tells.
    QSize pixels;
    /// What a click opens.
    std::optional<Path> route;
};

} // namespace ondrel
