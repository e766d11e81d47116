/*
 * Builds the wide layout of the message input bar: the strip of pending pictures, the text field,
 * and a row of tools that ends with the send button. Emoji and quick phrases open in popovers. The
 * emoji popover mirrors the shared panel state, so its changes go out through m_actions and come
 * back through m_panels. The quick phrases popover keeps its own open state and gives way when the
 * emoji panel opens.
 */
#include "features/message/emoji/emoji_picker.h"
#include "features/message/input/chat_input_bar.h"
#include "features/message/input/input_pieces.h"
#include "features/message/input/quick_phrases_panel.h"
#include "features/message/input/tool_popover.h"

namespace ondrel {

namespace {

void highlight(IconButton* tool, const QString& icon, bool on)
{
    tool->setIcon(chatIcon(icon), on ? colors::primary : colors::secondaryText);
}

} // namespace

QWidget* ChatInputBar::buildDesktopInputBar()
{
    const auto attach = [this](const QString& icon, const QString& name, const QString& action) {
        return toolIcon(icon, name, [this, action] { m_actions.onAttachmentAction(action); });
    };
    const Row tools{Padding{10, 4, 14, 10},
                    Spacing{4},
                    emojiTool(),
                    toolIcon("jietu", "截图", [this] { handleScreenshot(); }),
                    attach("xiangce", "发送图片", "image"),
                    attach("shipin", "发送视频", "video"),
                    attach("shoucang", "我的收藏", "favorite"),
                    quickPhrasesTool(),
                    attach("mingpian", "发送名片", "card"),
                    Stretch{},
                    sendButton([this] { handleSend(); })};
    return Column{pendingImageStrip(m_pendingImages), Row{Padding{16, 12, 8, 0}, m_field}, tools}.toWidget();
}

QWidget* ChatInputBar::emojiTool()
{
    IconButton* tool = toolIcon("emoji", "表情", [this] { m_actions.onEmojiOpenChanged(!m_panels->isEmojiOpen); });
    auto* popover = new ToolPopover(tool, {380, 330});
    // Reports the popover's own changes back, so that the panel state does not stay open after the
    // popover has closed.
    popover->isOpen.listen(tool, [this](bool open) { m_actions.onEmojiOpenChanged(open); });
    m_panels.watch(popover, [this, tool, popover](const InputPanels& panels) {
        highlight(tool, "emoji", panels.isEmojiOpen);
        // The popover still holds its old state here, so a picker is built just on the step from
        // closed to open. Setting isOpen first would defeat the test.
        if (panels.isEmojiOpen && !popover->isOpen.get())
            Column{new ChatEmojiPicker(330, m_actions.onEmoji, m_actions.onSticker)}.attachTo(popover);
        popover->isOpen.set(panels.isEmojiOpen);
    });
    return tool;
}

QWidget* ChatInputBar::quickPhrasesTool()
{
    // The tap is set at the end, because it needs the popover and the popover needs the tool.
    IconButton* tool = toolIcon("changyongyu", "常用语", {});
    auto* popover = new ToolPopover(tool, {380, 330});
    auto* panel = new QuickPhrasesPanel([this](const QString& phrase) { fillQuickPhrase(phrase); },
                                        [popover] { popover->isOpen.set(false); });
    Column{panel}.attachTo(popover);
    popover->isOpen.listen(tool, [this, tool, panel](bool open) {
        highlight(tool, "changyongyu", open);
        if (open) {
            m_actions.onEmojiOpenChanged(false);
            panel->load();
        }
    });
    m_panels.listen(popover, [popover](const InputPanels& panels) {
        if (panels.isEmojiOpen)
            popover->isOpen.set(false);
    });
    tool->setOnTap([popover] { popover->isOpen.set(!popover->isOpen.get()); });
    return tool;
}

} // namespace ondrel
