#pragma once

#include "core/common/task.h"
#include "core/database/entities.h"

class QWidget;

namespace ondrel::ChatAtSelectorDialog {

/// The id that stands for everybody.
inline constexpr QStringView allMembersId = u"-1";

/// Lets the user choose whom to mention: the ids in the order chosen, or none when the sheet is dismissed.
Task<std::optional<QStringList>> show(QWidget* context, QList<GroupMemberEntity> members, QStringList selectedIds,
                                      bool canAtAll);

} // namespace ondrel::ChatAtSelectorDialog
