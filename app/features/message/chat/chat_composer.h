#pragma once

#include "core/common/path.h"
#include "core/database/entities.h"
#include "features/message/input/chat_input_bar.h"
#include "shared/navigation/payload.h"

namespace ondrel {

class ChatModel;

/// The writing side of a chat: it owns the input bar's state and turns what the bar asks for into sends.
class ChatComposer : public QObject {
public:
    ChatComposer(ChatModel* chat, QWidget* page);

    /// For the page to lay out.
    ChatInputBar* bar() const { return m_bar; }
    void closePanels();

    /// Mentions the sender of a message.
    void onAvatarLongPress(const QString& userId);
    /// `mode` is "voice" or "video".
    void startCall(const QString& mode);

    /// A message has set out.
    Stream<> sent;

private:
    InputBarActions barActions();
    void showQuote(const std::optional<MessageEntity>& quoted);
    Task<> sendMessage();
    void keepUnstored(const QString& sessionId, const QString& text);
    void onSelectSticker(const Json& sticker);
    Task<> send(Task<QString> sending);
    Task<> sendFile(const QString& path, bool isVideo);
    Task<> openAtSelector();
    void handleAttachmentAction(const QString& action);
    void offerCall();
    Task<> pickImages();
    Task<> pickVideo();
    Task<> capture();
    Task<> sendUserCard();
    Task<Payload> openChooser(const Path& route, QSize dialogSize);

    ChatModel* m_chat;
    QWidget* m_page;
    State<InputPanels> m_panels;
    ChatInputBar* m_bar;
    Task<> m_atSelector;
};

} // namespace ondrel
