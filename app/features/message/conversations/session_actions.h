#pragma once

#include "core/common/task.h"
#include "core/database/entities.h"
#include "services/account/account_bound.h"

namespace ondrel {

/// What the list does to a conversation. Nothing here fails towards its caller: the outcome is a toast.
class SessionActions : public AccountBound {
public:
    static SessionActions& instance();

    /// The store changes only once the server has agreed.
    Task<> togglePin(SessionEntity session);
    Task<> toggleDnd(SessionEntity session);
    /// Only here; the messages stay.
    Task<> deleteSession(QString sessionId);

    /// Brings the first page, and a group's banners, into memory while the button is still down.
    Task<QList<MessageEntity>> preload(QString sessionId);
    /// Seeds the chat's header and shows the chat. `summary` is that of a group row, and may be null.
    void open(const SessionWithDetail& item, const GroupSummaryEntity* summary);

private:
    Task<> precacheAvatars(SessionEntity session);
};

} // namespace ondrel
