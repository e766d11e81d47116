#pragma once

#include "services/moments/poster_records.h"

class QWidget;

// What a moment's tile opens, from the page that holds it: one way for the feed and the detail alike.

namespace ondrel {

/// The author's or a commenter's profile; nothing for an empty id.
void openMomentProfile(QWidget* host, const QString& userId);
/// The moment's web pictures in the viewer, at `index`, each flying from its cell; nothing when that one is no http or
/// https address.
void openMomentImage(QWidget* host, const PosterDTO& post, int index);
/// The player, for an http or https address only.
void openMomentVideo(QWidget* host, const QString& url);
/// A long press on the text.
void copyMomentText(const QString& text);

} // namespace ondrel
