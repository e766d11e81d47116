#pragma once

#include "features/profile/favorites/favorite_body.h"
#include "shared/kit/text.h"

class QPainter;
class QRect;
class QWidget;

// How a favorites card draws the body of a collected message.

namespace ondrel {

/// The text of a text body laid out for `width`; worth keeping, as a long text takes a while.
TextBlock favoriteTextBlock(const FavoriteBody& body, int width);

/// `text` is the body's `favoriteTextBlock`, used only by a text.
int favoriteBodyHeight(const FavoriteBody& body, const TextBlock& text);
/// `host` is the list's viewport.
void paintFavoriteBody(QPainter& painter, const QRect& area, const FavoriteBody& body, const TextBlock& text,
                       bool isPlaying, QWidget* host);
/// What a screen reader says.
QString favoriteBodyLabel(const FavoriteBody& body, bool isPlaying);

} // namespace ondrel
