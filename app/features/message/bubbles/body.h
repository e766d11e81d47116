#pragma once

#include "features/message/bubbles/bubble_inputs.h"
#include "shared/kit/drawing.h"

class QWidget;

namespace ondrel {

class MessageText;

/// What a body is made from. Its pieces must copy what they need of it.
struct BodyContext {
    QWidget* host;
    const BubbleInputs& inputs;
    const BubbleCallbacks& callbacks;
    /// The decoded content; every key is absent when it is no object.
    Json content;
    /// Of the bubble, padding included.
    int maxWidth;
    /// The message's selectable text, which outlives a layout.
    std::function<MessageText&()> text;
    /// The shape of a picture that came without one. It is empty until known; the row is then laid out again.
    std::function<QSizeF(const QString& source)> shapeOf;
    /// The bubble is drawn on the sender's skin rather than on its own colour.
    bool skinned = false;

    const ChatMessage& message() const { return inputs.message; }
    ThemeColor ink() const
    {
        if (skinned)
            return colors::skinnedBubbleText;
        return message().isSelf ? colors::ownBubbleText : colors::otherBubbleText;
    }
    /// The room inside the bubble's padding.
    int innerWidth() const;
};

inline constexpr QMargins bubblePadding(14, 10, 14, 10);

struct Body {
    Drawing drawing;
    /// It stands on the bubble's background, inside its padding.
    bool framed = true;
};

Body buildBubbleContent(const BodyContext& context);

/// One short text in a bubble.
Body noteBody(const BodyContext& context, const QString& text, const TextStyle& style);

/// The pill of a tip or system message, without its margins; empty when it has nothing to say.
Drawing buildTip(QWidget* host, const ChatMessage& message, int maxWidth);

/// Whom a call record calls back; empty for nobody.
QString callPeerOf(const BubbleInputs& inputs, const QString& ownId);

} // namespace ondrel
