#pragma once

#include "core/common/task.h"
#include "core/database/entities.h"
#include "services/account/account_bound.h"

namespace ondrel {

/// What the list does to a conversation, through `SessionService`. Nothing here fails towards its caller: the
/// outcome is a toast.
class SessionActions : public AccountBound {
public:
    static SessionActions& instance();

    Task<> togglePin(SessionEntity session);
    Task<> toggleDnd(SessionEntity session);
    Task<> deleteSession(QString sessionId);

    /// Seeds the chat's header and shows the chat. `summary` is that of a group row, and may be null.
    void open(const SessionWithDetail& item, const GroupSummaryEntity* summary);
};

} // namespace ondrel
