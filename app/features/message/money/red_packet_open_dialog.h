#pragma once

#include "core/common/task.h"
#include "services/money/money_records.h"

class QWidget;

namespace ondrel {

/// The card on which a red packet is opened: who sent it, its greeting, and the "開" disc or why it cannot be opened.
namespace RedPacketOpenDialog {

/// Finishes when the card has closed: by its close mark, a click beside it, its detail link or a claim that went
/// through. The last two open the packet's detail page.
Task<> show(QWidget* context, RedPacketDetail packet);

} // namespace RedPacketOpenDialog

} // namespace ondrel
