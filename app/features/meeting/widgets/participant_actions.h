#pragma once

#include "core/common/task.h"

#include <QString>

class QWidget;

namespace ondrel {

class LiveKitService;

/// The confirmations with which a host or an administrator removes, renames or promotes a participant. Each finishes
/// when its dialog has closed and its request has returned; the outcome's toast shows only while `context` lives.
namespace ParticipantActions {

/// "确定移出": the removal signal and the server's call; "已移出会议" when either took effect.
Task<> showKickConfirmDialog(QWidget* context, QString identity, QString name, QString roomId, LiveKitService* service);
/// The new name, trimmed, goes to the server; a blank one keeps the dialog open. Every client, the renamed one too,
/// learns it from the room.
Task<> showRenameDialog(QWidget* context, QString currentName, QString identity, QString roomId);
/// Makes or unmakes an administrator: the role signal and the server's call; the toast when either took effect.
Task<> showSetAdminDialog(QWidget* context, bool makeAdmin, QString identity, QString name, QString roomId,
                          LiveKitService* service);

} // namespace ParticipantActions

} // namespace ondrel
