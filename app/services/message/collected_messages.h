#pragma once

#include "core/common/task.h"
#include "services/account/account_bound.h"

#include <QList>

namespace ondrel {

/// A message that the user has collected, as far as removing it or sending it again needs.
struct CollectedMessage {
    QString messageId;
    QString sessionId;
    int type = 0;
    /// As the server keeps it: plain text, or JSON text for media, cards and merged records.
    QString content;
};

/// What the favorites change on the server. Each runs to its end when its page has closed, and fails with the error
/// to show.
class CollectedMessages : public AccountBound {
public:
    static CollectedMessages& instance();

    /// One request for each, all at once. Those that succeeded stay removed when another fails.
    Task<> remove(QList<CollectedMessage> messages);
    /// Each one as a new message of its own type and content, in order and one after another, so that they arrive in
    /// that order; the first failure ends it, and those before stay sent.
    Task<> sendInto(QString sessionId, QString senderId, QList<CollectedMessage> messages);
};

} // namespace ondrel
