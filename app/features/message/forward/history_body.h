#pragma once

#include "features/message/forward/history_item.h"

class QPainter;
class QRect;
class QWidget;

// How the reader of a merged record draws the body of an item.

namespace ondrel {

QSize historyBodySize(const HistoryItem& item, int maxWidth);
/// `host` is the list's viewport.
void paintHistoryBody(QPainter& painter, const QRect& area, const HistoryItem& item, bool isPlaying, QWidget* host);
/// What a screen reader says.
QString historyBodyLabel(const HistoryItem& item, bool isPlaying);

} // namespace ondrel
