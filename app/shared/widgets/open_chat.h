#pragma once

#include <QString>

class QWidget;

namespace ondrel {

/// Opens a conversation the way the conversation list does: in the chat pane of the desktop, which this page and the
/// side drawer around it leave for, else as a page over it.
void openChatFrom(QWidget* page, const QString& sessionId);

} // namespace ondrel
