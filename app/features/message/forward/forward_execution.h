#pragma once

#include "core/common/json.h"
#include "core/common/message_type.h"
#include "core/common/task.h"
#include "features/message/forward/forward_targets.h"
#include "services/account/account_bound.h"
#include "services/message/forward_request.h"

namespace ondrel {

/// Its `messageType`, or when that is 0 the code that its type text stands for.
int resolveMessageType(const MessageEntity& message);

/// Sends forwards, one request at a time. A run goes on when its selector has been closed.
class ForwardExecution : public AccountBound {
public:
    static ForwardExecution& instance();

    /// Toasts the outcome. True when the run came to its end, however many receivers refused.
    Task<bool> executeForward(ForwardRequest request, QStringList keys);

private:
    using Targets = QList<ForwardTarget>;
    struct Tally {
        int sent = 0;
        int failed = 0;
    };

    Task<> recommend(RecommendedContact card, Targets targets);
    Task<> forwardOneByOne(QList<MessageEntity> messages, Targets targets);
    Task<bool> forwardMerged(ForwardRequest request, Targets targets);
    Task<Tally> sendToAll(QList<MessageEntity> messages, Targets targets, const char* failureLog);
    Task<> send(MessageEntity message, ForwardTarget target);
};

} // namespace ondrel
