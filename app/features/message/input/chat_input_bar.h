#pragma once

#include "core/common/json.h"
#include "core/common/task.h"
#include "features/message/input/message_field.h"
#include "features/message/input/pending_images.h"
#include "shared/kit/buttons.h"
#include "shared/kit/surface.h"

namespace ondrel {

/// What the bar asks of the chat; it sends nothing itself. Any of them may be left unset.
struct InputBarActions {
    /// The chat reads the text from `field()` and clears it.
    Action onSend;
    std::function<void(QString path)> onSendImage;
    std::function<void(QString path, int seconds)> onSendVoice;
    /// "image", "camera", "video", "ondrel_meeting", "voice_call", "card", "favorite", "red_packet" or "transfer".
    std::function<void(QString action)> onAttachmentAction;
    /// The chat answers these three with `setPanels`.
    std::function<void(bool)> onAttachmentOpenChanged;
    std::function<void(bool)> onEmojiOpenChanged;
    std::function<void(bool)> onVoiceModeChanged;
    Action onCancelQuote;
    std::function<void(QString text)> onEmoji;
    std::function<void(Json sticker)> onSticker;
    /// Only in a group.
    Action onAtTriggered;
};

struct InputPanels {
    bool isAttachmentOpen = false;
    bool isEmojiOpen = false;
    bool isVoiceMode = false;

    bool operator==(const InputPanels&) const = default;
};

/// The message being answered; there is none while both the text and the picture are empty.
struct InputQuote {
    QString senderName;
    QString text;
    /// A thumbnail's address or local path, shown in place of the text.
    QString mediaUrl;

    bool operator==(const InputQuote&) const = default;
};

/// The composer at the foot of a chat, in the form that suits the window's width. It holds the draft, so hide it
/// rather than destroy it while another bar takes its place. `setFocus` goes to the field.
class ChatInputBar : public Surface {
public:
    ChatInputBar(bool isGroup, InputBarActions actions);

    MessageField& field() const { return *m_field; }

    void setPanels(InputPanels panels) { m_panels.set(panels); }
    void setQuote(InputQuote quote) { m_quote.set(std::move(quote)); }
    /// With mentions there is something to send even while the text is blank.
    void setHasMentions(bool hasMentions);
    /// Empty is the default.
    void setHintText(const QString& hintText);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void connectField();
    void rebuild();
    QWidget* quoteArea(bool desktop);
    void updateContent();
    void updateField();

    QWidget* buildDesktopInputBar();
    QWidget* emojiTool();
    QWidget* quickPhrasesTool();

    QWidget* buildMobileInputBar();
    QWidget* voiceToggle();
    QWidget* textOrVoice();
    QWidget* emojiToggle();
    QWidget* sendOrPlus();
    QWidget* panelArea();
    QWidget* attachmentPages();

    void handleSend();
    void closePanels();
    void fillQuickPhrase(const QString& phrase);
    bool paste(const QMimeData& source);
    Task<> addPasted(Task<QStringList> images);
    Task<> handleScreenshot();

    const bool m_isGroup;
    InputBarActions m_actions;
    MessageField* m_field;
    PendingImages m_pendingImages;
    QString m_hintText;
    bool m_hasMentions = false;
    bool m_capturing = false;
    State<bool> m_hasContent;
    State<InputPanels> m_panels;
    State<InputQuote> m_quote;
};

} // namespace ondrel
