#pragma once

#include "features/message/bubbles/body.h"

namespace ondrel {

class BubbleSkin;

/// A whole message row at one width.
struct RowLayout {
    Drawing drawing;
    /// Where the message's menu opens; null for a tip.
    QRect bubble;
};

/// How wide a bubble and its quote may be in a row of `rowWidth`.
int maxBubbleWidth(const QWidget* host, int rowWidth);

/// `skin` may be null, and must outlive the result.
RowLayout layOutRow(const BodyContext& context, BubbleSkin* skin, int width);

} // namespace ondrel
