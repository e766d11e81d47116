#pragma once

#include "core/common/state.h"
#include "core/common/task.h"
#include "core/database/entities.h"
#include "services/account/account_bound.h"
#include "services/api/message_api_service.h"

#include <QHash>

namespace ondrel {

/// Sends messages: each shows at once as a local echo, which the server's reply or a failure then settles. A send goes
/// on when its chat is closed. None of them fails: each finishes with what to tell the user, or with an empty text.
class ChatSender : public AccountBound {
public:
    static ChatSender& instance();

    struct TextDraft {
        QString text;
        QStringList mentionedUserIds;
        std::optional<MessageEntity> quotedMessage;
        QString quotedSenderName;
    };

    Task<QString> sendMessage(QString sessionId, TextDraft draft);
    /// `sticker` is the picker's object.
    Task<QString> sendSticker(QString sessionId, Json sticker);
    Task<QString> sendImageMessage(QString sessionId, QString path);
    Task<QString> sendVideoMessage(QString sessionId, QString path);
    Task<QString> sendVoiceMessage(QString sessionId, QString path, int seconds);
    /// A card has no echo: it is stored once the server has taken it.
    Task<QString> sendUserCard(QString sessionId, FriendEntity contact);
    Task<QString> resendMessage(MessageEntity message);

    /// (session id, text): a text whose echo could not be stored, and which was therefore not sent either.
    Stream<QString, QString> notStored;

    /// Stores what the server holds after the chat's highest sequence number below `seqNo`, if any is missing between.
    Task<> repairGapBelow(QString sessionId, std::optional<qint64> seqNo);
    /// The same up to the last message of which the conversation knows.
    Task<> repairGapAtEnd(QString sessionId);
    /// Stores what the server holds after the chat's highest stored sequence number, up to `seqNo`; unlike the
    /// repairs above, it fails when it could not.
    Task<> catchUp(QString sessionId, qint64 seqNo);

private:
    struct Kind;
    /// A place in the chat's line of posts: `before` is the post ahead, and `done` lets the next one go.
    struct Turn {
        Task<> before;
        Completer<> done;
    };

    MessageEntity makeEcho(const QString& sessionId, const Kind& kind, const QString& content,
                           const QString& path = {});
    Task<QString> deliver(const Kind* kind, MessageEntity echo, QJsonObject extra,
                          MessageApiService::SendOptions options, QString path = {});
    /// Posts to one chat leave in the order of their turns, each once the one before has its answer, so that the
    /// server keeps the order in which they were written.
    Turn takeTurn(const QString& sessionId);
    Task<Json> post(const MessageEntity& message, const QString& content,
                    const MessageApiService::SendOptions& options);
    Task<> fetchBetween(QString sessionId, qint64 highest, qint64 wanted);
    Task<> numberStoredRows(QString sessionId);
    Task<QList<MessageEntity>> fetchAndSave(QString sessionId, MessageApiService::HistoryQuery query);
    void resetForAccount() override
    {
        m_lastEchoTimes.clear();
        m_lastPosts.clear();
    }

    QHash<QString, qint64> m_lastEchoTimes;
    QHash<QString, Task<>> m_lastPosts;
};

} // namespace ondrel
