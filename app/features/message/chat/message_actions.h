#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "services/message/forward_request.h"

class QWidget;

namespace ondrel {

class ChatModel;

/// What the user can do with the messages of a chat, one at a time or as a selection. Each says how it went in a toast.
class MessageActions : public QObject {
public:
    MessageActions(ChatModel* chat, QWidget* page);

    Task<> onRecall(MessageEntity message);
    Task<> onDelete(MessageEntity message);
    Task<> onCollect(MessageEntity message);
    Task<> onPinTop(MessageEntity message);
    void onForward(const MessageEntity& message);
    Task<> onResend(MessageEntity message);
    Task<> onAcceptInvite(Json invitation);
    Task<> onRejectInvite(Json invitation);
    Task<> onRecallInvite(Json invitation);
    /// Fetches a sender's profile and gives the present avatar.
    Task<std::optional<QString>> onAvatarRefresh(QString senderId);

    void onToggleSelect(const MessageEntity& message);
    void showForwardOptionsBottomSheet();
    Task<> collectSelected();
    Task<> deleteSelected();

private:
    bool mayForward(const QList<MessageEntity>& messages) const;
    void openForwardSelector(const QList<MessageEntity>& messages, ForwardType type);
    Task<> collect(QList<MessageEntity> messages, QString done);
    Task<bool> remove(QList<MessageEntity> messages, QString done);

    ChatModel* m_chat;
    QWidget* m_page;
};

} // namespace ondrel
