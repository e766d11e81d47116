#pragma once

#include "core/common/task.h"

class QWidget;

namespace ondrel {

/// What a tap on a money bubble leads to. Each asks the service how the money stands now; what comes back after the
/// chat has gone away opens nothing.
namespace MoneyOpeners {

/// The open dialog while the user may still open the packet, else its detail page. The sender of a one-to-one packet
/// always gets the detail page.
Task<> openRedPacket(QWidget* host, QString packetId, bool isOwn);
/// The detail page of a packet, as a tip about it opens it.
Task<> showRedPacketDetail(QWidget* host, QString packetId);
/// The detail page of a transfer or of its receipt.
Task<> openTransfer(QWidget* host, QString transferId);

} // namespace MoneyOpeners

} // namespace ondrel
