#pragma once

#include "services/moments/poster_records.h"

class QWidget;

// What a moment's tile opens, from the page that holds it: one way for the feed and the detail alike.

namespace ondrel {

/// The author's or a commenter's profile; nothing for an empty id.
void openMomentProfile(QWidget* host, const QString& userId);
/// The moment's pictures in the viewer, at `index`, each flying from its cell.
void openMomentImage(QWidget* host, const PosterDTO& post, int index);
void openMomentVideo(QWidget* host, const QString& url);
/// A long press on the text.
void copyMomentText(const QString& text);

} // namespace ondrel
