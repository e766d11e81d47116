#pragma once

#include "services/dispatch/frame.h"

namespace ondrel {

class Db;

/// The message that a recall takes back.
QString recalledMessageId(const Frame& frame);

/// A job of the store: whether the event in `frame` may act. A chat frame's type is chosen by the user who sends it,
/// so there a recall comes only from the message's sender or the group's owner or a manager, a group's mute or
/// departure only from its owner or a manager (or the account that leaves), a friend's change only from that friend,
/// and money and invitation updates never. Every frame of the service itself may act.
bool mayAct(Db& db, const Frame& frame);

} // namespace ondrel
