#pragma once

#include "core/common/json.h"

#include <QWidget>

namespace ondrel {

/// The panel with the animated emoji and the user's own stickers. It has no background and never closes itself.
class ChatEmojiPicker : public QWidget {
public:
    /// `onSticker` gets the server's record: "imageUrl", "thumbUrl", "name", "width", "height".
    ChatEmojiPicker(int height, std::function<void(QString character)> onEmoji,
                    std::function<void(Json sticker)> onSticker);
};

} // namespace ondrel
