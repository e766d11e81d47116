#pragma once

#include "features/message/chat/chat_message_list.h"

#include <QSet>

namespace ondrel {

class ChatModel;
class MessageActions;
class StatusView;

/// The body of a chat: it feeds the list from the chat's stream, and gives each bubble its inputs and its actions.
class ChatMessageListHost : public QWidget {
public:
    ChatMessageListHost(ChatModel* chat, MessageActions* actions);

    ChatMessageList& list() const { return *m_list; }

    Stream<QString> avatarLongPressed;
    /// A call record was tapped; true for a video call.
    Stream<bool> callBackAsked;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    /// The page, then the chat's own background, in the list's viewport.
    void paintUnder(QPainter& painter, QWidget* viewport);
    /// The chat's own background, which the user may choose.
    void paintBackground(QPainter& painter);
    void showStream();
    bool widenToReader(const QList<MessageEntity>& messages);
    void showMessages(const QList<MessageEntity>& messages);
    BubbleInputs inputsOf(const MessageEntity& message) const;
    BubbleCallbacks callbacksOf(const ChatMessageList::LiveMessage& message);
    Task<> locateMessage(QString messageId);
    void openImageGallery(const MessageEntity& tapped);

    ChatModel* m_chat;
    MessageActions* m_actions;
    ChatMessageList* m_list;
    StatusView* m_status;
    /// The user's choice, read again when the profile changes rather than on each paint.
    QString m_background;
    /// By list key. A message plays its festive effect once, and never when it was there at the opening.
    QSet<QString> m_firstShownMessages;
    TaskScope m_locating;
};

} // namespace ondrel
