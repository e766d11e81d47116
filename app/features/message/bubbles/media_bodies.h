#pragma once

#include "features/message/bubbles/body.h"

namespace ondrel {

/// The box of a picture or video of this many pixels: its shape within 200 x 260, and no side under 75.
QSize calculateMediaDisplaySize(QSizeF pixels);

Body imageBody(const BodyContext& context);
Body videoBody(const BodyContext& context);
Body voiceBody(const BodyContext& context);
Body stickerBody(const BodyContext& context);

/// A white triangle on a dark disc.
void paintPlayMark(QPainter& painter, const QRectF& disc);

} // namespace ondrel
