#pragma once

#include "services/update/update_service.h"

class QWidget;

namespace ondrel::UpdateService {

/// Looks for a code patch first (patch_updater.h), then opens the update dialog when there is a newer release. Only a
/// `manual` check also tells the other outcomes.
Task<> checkUpdate(QWidget* context, bool manual);

/// Makes the waiting patch that of the next start, sets `patchReadyProvider` false and quits. A waiting patch that
/// fails its check is marked bad and only logged, and the application runs on.
Task<> restartApp();

} // namespace ondrel::UpdateService
