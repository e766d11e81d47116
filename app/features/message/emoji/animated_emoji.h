#pragma once

#include "features/message/emoji/emoji_table.h"

class QPainter;
class QRectF;
class QWidget;

namespace ondrel {

/// The side of an emoji in a line of text, and the space on its left and right.
inline constexpr int inlineEmojiSize = 24;
inline constexpr int inlineEmojiMargin = 2;

/// Draws the emoji at rest, or moving while `playEmoji` runs for the same `key` (which tells this one from its twins on
/// screen). Its character stands in when the animation cannot be drawn. `host` is the widget being painted.
void paintEmoji(QPainter& painter, const QRectF& rect, const Emoji& emoji, QWidget* host, const QString& key = {});

/// Plays the emoji painted with `key` once; ignored while it plays.
void playEmoji(QWidget* host, const Emoji& emoji, const QString& key, int size = inlineEmojiSize);

} // namespace ondrel
