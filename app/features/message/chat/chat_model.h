#pragma once

#include "features/message/chat/chat_header.h"
#include "features/message/chat/chat_history.h"
#include "features/message/chat/chat_message_item_builder.h"
#include "services/message/chat_members.h"
#include "services/message/read_marker.h"

namespace ondrel {

/// Everything about an open chat that is no widget. For as long as it lives the chat counts as being on screen.
class ChatModel : public QObject {
public:
    explicit ChatModel(const QString& id);
    ~ChatModel() override;

    /// Loads the header and the members again, as after their settings page.
    void loadSessionData();

    const QString sessionId;
    ChatHeaderData header{sessionId, this};
    ChatMembers members{sessionId, this};
    ChatHistory history{sessionId, &members, this};
    ChatMessageItemBuilder items{&header, &members, this};

    /// In the order in which they were selected; multi-select mode lasts while there is one.
    State<QList<MessageEntity>> selectedMessages;
    State<std::optional<MessageEntity>> quotedMessage;
    State<QStringList> mentionedUserIds;

private:
    Task<> open();
    void noteMessages(const QList<MessageEntity>& messages);

    ReadMarker m_readMarker{sessionId};
    qint64 m_enterTimestamp;
    std::optional<QString> m_newestId;
};

} // namespace ondrel
