#pragma once

#include "shared/kit/fields.h"

namespace ondrel {

/// The field of a search page: a magnifier, the typed keyword and, while there is one, a cross that empties it and
/// leaves the caret there.
class KeywordField : public TextField {
public:
    explicit KeywordField(const QString& hint);
};

/// Opens a conversation the way the conversation list does: in the chat pane of the desktop, which this page and the
/// side drawer around it leave for, else as a page over it.
void openChatFrom(QWidget* page, const QString& sessionId);

} // namespace ondrel
