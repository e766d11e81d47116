#pragma once

#include "core/common/task.h"
#include "features/message/forward/forward_targets.h"
#include "services/message/forward_request.h"

class QWidget;

namespace ondrel {

/// Shows one receiver and a preview of what is about to be sent; true when the user agrees.
Task<bool> confirmForward(QWidget* context, ForwardRequest request, ForwardCandidate receiver);

} // namespace ondrel
