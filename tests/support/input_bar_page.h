/*
 * Plays the page around one input bar. Some of the bar's callbacks write to `asked`, in the order
 * they come, and the others change the panels, the quote or the text as a page would. They capture
 * `this`, so the object must not move or end while the bar can still call it.
 */
#pragma once

#include "features/message/input/chat_input_bar.h"
#include "shared/navigation/navigator.h"
#include "shared/widgets/toast_util.h"
#include "support/ui.h"

namespace ondrel::test {

/// Opens a page that holds only an input bar, and writes down what the bar asks for.
struct InputBarPage {
    explicit InputBarPage(bool isGroup)
    {
        // Makes the callback for one flag. It hands the whole of `panels` back to the bar, so the
        // other flags keep their values.
        const auto setter = [this](bool InputPanels::* flag) {
            return [this, flag](bool on) {
                panels.*flag = on;
                bar->setPanels(panels);
            };
        };
        // The callbacks read `bar` when they run, so they may use it although it is assigned only
        // here.
        bar = new ChatInputBar(isGroup, {.onSend = [this] { takeText(); },
                                         .onSendImage = [this](const QString& path) { asked << path; },
                                         .onAttachmentAction = [this](const QString& action) { asked << action; },
                                         .onAttachmentOpenChanged = setter(&InputPanels::isAttachmentOpen),
                                         .onEmojiOpenChanged = setter(&InputPanels::isEmojiOpen),
                                         .onVoiceModeChanged = setter(&InputPanels::isVoiceMode),
                                         .onCancelQuote = [this] { bar->setQuote({}); },
                                         .onEmoji = [this](const QString& emoji) { bar->field().insert(emoji); },
                                         .onAtTriggered = [this] { asked << "@"; }});
        ToastUtil::navigatorKey()->push(pageLayer(new Surface({colors::page}, Column{Stretch{}, bar})));
        settle();
        bar->setFocus();
    }

    void takeText()
    {
        // Noted before the field is cleared, or the text would be lost.
        asked << bar->field().text();
        bar->field().clear();
    }

    ChatInputBar* bar;
    InputPanels panels;
    QStringList asked;
};

} // namespace ondrel::test
