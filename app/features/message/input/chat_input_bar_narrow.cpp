/*
 * Builds the narrow layout of the message input bar: pending pictures, a row with the voice, emoji
 * and plus or send buttons around the field, and a panel area beneath. The buttons change nothing
 * themselves. They ask for a change through m_actions, and watchers on m_panels then update icons,
 * visibility and panels. Whether plus or send is shown follows m_hasContent instead.
 */
#include "features/message/emoji/emoji_picker.h"
#include "features/message/input/attachment_panel.h"
#include "features/message/input/chat_input_bar.h"
#include "features/message/input/input_pieces.h"
#include "features/message/input/quick_phrases_panel.h"
#include "features/message/voice/voice_record_bar.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/toast_util.h"

#include <QLayout>

namespace ondrel {

namespace {

constexpr int panelHeight = 280;
constexpr int rowHeight = 38;
constexpr int toggleIconSize = 28;

IconButton* toggle(const QString& icon, const QString& name, Action onTap)
{
    // toolIcon makes the button 28 + 13 = 41 wide and high, and the outer call brings it to the
    // row's 38.
    return sized(toolIcon(icon, name, std::move(onTap), toggleIconSize), rowHeight, rowHeight);
}

/// While its mode is on, a toggle offers the way back to typing.
void showMode(IconButton* button, bool on, const QString& icon, const QString& name)
{
    button->setIcon(chatIcon(on ? "keybord" : icon), colors::secondaryText);
    button->setLabel(on ? "键盘" : name);
    // The tooltip is read back from the accessible name, so the label has to be set before it.
    button->setToolTip(button->accessibleName());
}

} // namespace

QWidget* ChatInputBar::buildMobileInputBar()
{
    // Bottom alignment keeps the buttons beside the last line when the field grows.
    const Row row{Padding{8, 8},
                  Spacing{4},
                  Aligned{voiceToggle(), Qt::AlignBottom},
                  Expanded{textOrVoice()},
                  Aligned{emojiToggle(), Qt::AlignBottom},
                  Aligned{sendOrPlus(), Qt::AlignBottom}};
    return Column{pendingImageStrip(m_pendingImages), row, panelArea()}.toWidget();
}

QWidget* ChatInputBar::voiceToggle()
{
    IconButton* button = toggle("audio", "语音", [this] {
        // During a call the tap ends here with a toast, and neither the mode nor the panels
        // change.
        if (callInProgressProvider().get()) {
            ToastUtil::show("通话中，无法发送语音消息");
            return;
        }
        m_actions.onVoiceModeChanged(!m_panels->isVoiceMode);
        closePanels();
        // The mode is read again after the request, so the field takes the focus if the state now
        // says typing.
        if (!m_panels->isVoiceMode)
            m_field->setFocus();
    });
    m_panels.watch(button, [button](const InputPanels& now) { showMode(button, now.isVoiceMode, "audio", "语音"); });
    return button;
}

QWidget* ChatInputBar::textOrVoice()
{
    auto* frame = new Surface({colors::field, rowHeight / 2.0}, Row{Padding{14, 8, 8, 8}, m_field});
    frame->setMinimumHeight(rowHeight);
    auto* recorder = new ChatVoiceRecordBar(m_actions.onSendVoice);
    QWidget* box = Column{frame, recorder}.toWidget();
    // Both widgets stay built and just swap visibility, so a text begun before switching to voice
    // is still there afterwards.
    m_panels.watch(box, [frame, recorder](const InputPanels& now) {
        frame->setVisible(!now.isVoiceMode);
        recorder->setVisible(now.isVoiceMode);
    });
    return box;
}

QWidget* ChatInputBar::emojiToggle()
{
    IconButton* button = toggle("emoji", "表情", [this] {
        // Voice mode is left first, because it hides the frame that holds the field, and the field
        // is to take the focus below.
        if (m_panels->isVoiceMode)
            m_actions.onVoiceModeChanged(false);
        m_actions.onEmojiOpenChanged(!m_panels->isEmojiOpen);
        m_actions.onAttachmentOpenChanged(false);
        m_field->setFocus();
    });
    m_panels.watch(button, [button](const InputPanels& now) { showMode(button, now.isEmojiOpen, "emoji", "表情"); });
    return button;
}

QWidget* ChatInputBar::sendOrPlus()
{
    IconButton* plus = toggle("add", "更多功能", [this] {
        if (m_panels->isVoiceMode)
            m_actions.onVoiceModeChanged(false);
        m_actions.onAttachmentOpenChanged(!m_panels->isAttachmentOpen);
        m_actions.onEmojiOpenChanged(false);
    });
    auto* send = new Button("发送", [this] { handleSend(); }, {.height = 32, .textSize = 13});
    // The fixed height of 38 keeps the row from jumping when the 32 high send button takes the
    // place of the plus.
    QWidget* box = sized(Row{plus, send}.toWidget(), -1, rowHeight);
    m_hasContent.watch(box, [plus, send](bool hasContent) {
        plus->setVisible(!hasContent);
        send->setVisible(hasContent);
    });
    return box;
}

QWidget* ChatInputBar::panelArea()
{
    QWidget* attachments = attachmentPages();
    QWidget* area = Column{attachments}.toWidget();
    QWidget* picker = nullptr;
    // The picker is captured by value in a mutable lambda, so the lambda's own copy remembers it
    // from one change to the next. The local variable just gives the starting null.
    m_panels.watch(area, [this, area, attachments, picker](const InputPanels& now) mutable {
        // If both flags are on, the attachments win, so the two panels are not stacked.
        const bool showsPicker = now.isEmojiOpen && !now.isAttachmentOpen;
        if (showsPicker && !picker) {
            // The picker gets 279, which leaves one of the panel's 280 for the divider.
            picker = Column{divider(), new ChatEmojiPicker(panelHeight - 1, m_actions.onEmoji, m_actions.onSticker)}
                         .toWidget();
            area->layout()->addWidget(picker);
        } else if (!showsPicker) {
            // The exchange leaves null behind, so the next opening builds a new picker. The
            // attachment pages are kept and merely hidden.
            discard(std::exchange(picker, nullptr));
        }
        attachments->setVisible(now.isAttachmentOpen);
    });
    return area;
}

QWidget* ChatInputBar::attachmentPages()
{
    auto* pages = sized(new QWidget, -1, panelHeight);
    // The callbacks outlive this function, so they share ownership of the flag that chooses
    // between grid and phrases.
    const auto showsPhrases = std::make_shared<State<bool>>();
    auto* phrases = new QuickPhrasesPanel([this](const QString& phrase) { fillQuickPhrase(phrase); },
                                          [showsPhrases] { showsPhrases->set(false); });
    auto* grid = new AttachmentPanel(m_isGroup, [this, showsPhrases](const QString& action) {
        // This action is answered here by turning the page; the others go on to m_actions.
        if (action == AttachmentPanel::quickPhrasesAction)
            showsPhrases->set(true);
        else
            m_actions.onAttachmentAction(action);
    });
    Column{divider(), Expanded{grid}, Expanded{phrases}}.attachTo(pages);
    showsPhrases->watch(pages, [grid, phrases](bool shown) {
        grid->setVisible(!shown);
        phrases->setVisible(shown);
        if (shown)
            phrases->load();
    });
    // Closing the panel turns back to the grid, so the next opening does not start on the phrases.
    m_panels.listen(pages, [showsPhrases](const InputPanels& now) {
        if (!now.isAttachmentOpen)
            showsPhrases->set(false);
    });
    return pages;
}

} // namespace ondrel
