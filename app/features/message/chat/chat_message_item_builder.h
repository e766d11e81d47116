#pragma once

#include "core/common/json.h"
#include "core/common/state.h"
#include "core/common/task.h"
#include "services/message/chat_message.h"

#include <QHash>

namespace ondrel {

class ChatHeaderData;
class ChatMembers;

/// Makes a stored row into what its bubble shows: who it is from, its skin and its quote.
class ChatMessageItemBuilder : public QObject {
public:
    ChatMessageItemBuilder(const ChatHeaderData* header, const ChatMembers* members, QObject* parent);

    /// A quoted message is looked for in `loaded`, and then, once, in the store.
    ChatMessage buildSingle(const MessageEntity& message, const QList<MessageEntity>& loaded);
    /// The name under which a message is quoted.
    QString authorOf(const MessageEntity& quoted) const;

    /// A quoted message has come from the store, so its quoting bubble is to be built again.
    Stream<> quoteResolved;

private:
    void fillSender(ChatMessage& item, const Json& extra) const;
    void fillQuote(ChatMessage& item, const Json& extra, const QList<MessageEntity>& loaded);
    Task<> fetchQuoteFromDbAsync(QString quotedMessageId);

    const ChatHeaderData* m_header;
    const ChatMembers* m_members;
    /// By their ids; none while one is being read, and for one that the store does not have.
    QHash<QString, std::optional<MessageEntity>> m_quoted;
};

} // namespace ondrel
