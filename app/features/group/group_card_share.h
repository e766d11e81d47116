#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"

class QWidget;

namespace ondrel {

/// The group card that shares a group into other chats, built from the group object that the screen holds (absent
/// when it could not be loaded). Nothing of it is stored: the forward selector sends and stores it.
MessageEntity groupCardMessage(const QString& groupId, const Json& group);

/// Opens the forward selector with the card, as a page over the window, or where the layout puts it when
/// `asDialogOnDesktop`.
void shareGroupCard(QWidget* context, const QString& groupId, const Json& group, bool asDialogOnDesktop);

} // namespace ondrel
