#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "services/account/account_bound.h"

namespace ondrel {

/// What the user does to stored messages and to the group invitations among them: the server first where it has a
/// say, then the store. Each runs to its end when its chat has closed, and fails with the error to show.
class MessageChanges : public AccountBound {
public:
    static MessageChanges& instance();

    Task<> recall(QString sessionId, QString messageId);
    /// Here only: from memory and from the store, which keeps them from coming back.
    Task<> remove(QString sessionId, QStringList messageIds);

    enum class InviteAnswer { accept, reject, recall };
    /// The id by which the server knows an invitation; empty when the card names none, which cannot be answered.
    static QString inviteIdOf(const Json& invitation);
    /// An accepted invitation still waits for the group's managers.
    static bool awaitsApproval(const Json& invitation);
    Task<> answerInvite(Json invitation, InviteAnswer answer);
};

} // namespace ondrel
