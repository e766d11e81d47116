#pragma once

#include <string>

namespace ondrel {

/// An index of `messages`. Most hold only the few rows of one kind, and so cost an ordinary message next to nothing.
struct MessageIndex {
    std::string name;
    std::string columns;
    std::string condition;

    /// The index's rows for which `where` holds. It names the index, so it fails rather than scan the table.
    std::string select(const std::string& where) const;

    static const MessageIndex byTime;
    static const MessageIndex bySeqNo;
    static const MessageIndex unread;
    /// Rows outside the groups, by a party who is neither the owner nor the session id itself.
    static const MessageIndex byReceiver;
    static const MessageIndex bySender;
    static const MessageIndex money;
    static const MessageIndex inviteCards;
    static const MessageIndex obsoleteTransferTips;
};

std::string messageIndexSql();

} // namespace ondrel
