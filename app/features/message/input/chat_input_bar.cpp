/*
 * Runs the chat composer: it joins the text field, pending images, quote and panels, and reports
 * what the user does through the callbacks in `m_actions`. One MessageField lives as long as the
 * bar and is moved between the desktop and mobile forms whenever the layout changes. Pasted images
 * and screenshots wait in `m_pendingImages` until `handleSend` hands them over. Panel state is
 * only requested here; it changes when the chat calls `setPanels`.
 */
#include "features/message/input/chat_input_bar.h"

#include "features/message/input/input_pieces.h"
#include "shared/navigation/responsive_util.h"
#include "shared/utils/desktop_clipboard_util.h"
#include "shared/utils/desktop_screenshot_util.h"
#include "shared/widgets/toast_util.h"

#include <QKeyEvent>
#include <QMimeData>

namespace ondrel {

namespace {

// Replaces each unset callback with one that accepts any arguments and does nothing, so the rest
// of the bar can call them without a test.
template <class... Callbacks>
void makeCallable(Callbacks&... callbacks)
{
    ((callbacks = callbacks ? callbacks : [](auto&&...) {}), ...);
}

} // namespace

ChatInputBar::ChatInputBar(bool isGroup, InputBarActions actions)
    : Surface({colors::pane}), m_isGroup(isGroup), m_actions(std::move(actions)), m_field(new MessageField)
{
    // Has to come first: the emoji callback is wrapped just below and `connectField` passes on a
    // callback, and both need them filled in.
    makeCallable(m_actions.onSend, m_actions.onSendImage, m_actions.onSendVoice, m_actions.onAttachmentAction,
                 m_actions.onAttachmentOpenChanged, m_actions.onEmojiOpenChanged, m_actions.onVoiceModeChanged,
                 m_actions.onCancelQuote, m_actions.onEmoji, m_actions.onSticker, m_actions.onAtTriggered);
    // The picker only inserts: the keys stay with the text.
    m_actions.onEmoji = [this, insert = std::move(m_actions.onEmoji)](const QString& emoji) {
        insert(emoji);
        m_field->setFocus();
    };
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connectField();
    desktopLayoutProvider().watch(this, [this] { rebuild(); });
    setFocusProxy(m_field);
    // The field's least height depends on whether images are waiting.
    m_pendingImages.paths().listen(this, [this] { updateField(); });
    Theme::revision().listen(this, [this] { updateField(); });
}

void ChatInputBar::setHasMentions(bool hasMentions)
{
    m_hasMentions = hasMentions;
    updateContent();
}

void ChatInputBar::setHintText(const QString& hintText)
{
    m_hintText = hintText;
    updateField();
}

void ChatInputBar::connectField()
{
    connect(m_field, &QPlainTextEdit::textChanged, this, [this] { updateContent(); });
    m_field->submitted.listen(this, [this] { handleSend(); });
    m_field->entered.listen(this, [this] { closePanels(); });
    if (m_isGroup)
        m_field->atReached.listen(this, m_actions.onAtTriggered);
    // Erasing at the start of the text takes away the image added last.
    m_field->onEraseAtStart = [this] { return m_pendingImages.removeLast(); };
    m_field->onPaste = [this](const QMimeData& source) { return paste(source); };
}

void ChatInputBar::rebuild()
{
    const bool desktop = ResponsiveUtil::isDesktop();
    // Read before the field moves, because a widget loses the focus when it changes parent.
    const bool focused = m_field->hasFocus();
    // The one field moves into the new form, with its draft, caret and undo history.
    QWidget* form = desktop ? buildDesktopInputBar() : buildMobileInputBar();
    Column{divider(), quoteArea(desktop), form}.attachTo(this);
    // The hint and the height range differ between the two forms, so they are set anew.
    updateField();
    if (focused)
        m_field->setFocus();
}

QWidget* ChatInputBar::quoteArea(bool desktop)
{
    auto* area = new QWidget;
    m_quote.watch(area, [this, area, desktop](const InputQuote& quote) {
        // An empty quote clears the area altogether, so not even its padding takes up space.
        if (quote.text.isEmpty() && quote.mediaUrl.isEmpty())
            Column{}.attachTo(area);
        else
            Column{Padding{12, 8, 12, 0}, quoteStrip(quote, desktop, m_actions.onCancelQuote)}.attachTo(area);
    });
    return area;
}

void ChatInputBar::updateContent()
{
    // Blank text alone does not count as content, but mentions do.
    m_hasContent.set(m_hasMentions || !QStringView(m_field->text()).trimmed().isEmpty());
}

void ChatInputBar::updateField()
{
    const bool desktop = ResponsiveUtil::isDesktop();
    const QString defaultHint = desktop ? "发送消息 (Enter 发送，Shift+Enter 换行)" : "发送消息...";
    m_field->setHint(m_hintText.isEmpty() ? defaultHint : m_hintText);
    if (desktop)
        m_field->setHeightRange(m_pendingImages.paths()->isEmpty() ? 108 : 48, 208);
    else
        m_field->setHeightRange(MessageField::heightOfLines(1), MessageField::heightOfLines(3));
}

void ChatInputBar::handleSend()
{
    // Read before any callback runs, since the chat may clear the field in response.
    const bool hasText = m_hasContent.get();
    // Taking the images also empties the store, so a second Enter does not send them again.
    const QStringList images = m_pendingImages.takeAll();
    if (!hasText && images.isEmpty())
        return;
    // Images go first, one call each, and the text last: two images and a text make three calls.
    for (const QString& path : images)
        m_actions.onSendImage(path);
    if (hasText)
        m_actions.onSend();
    // With a panel open the focus is left where it is.
    if (!m_panels->isEmojiOpen && !m_panels->isAttachmentOpen)
        m_field->setFocus();
}

void ChatInputBar::keyPressEvent(QKeyEvent* event)
{
    // Esc closes the panel before it may close the chat.
    const bool panelOpen = m_panels->isEmojiOpen || m_panels->isAttachmentOpen;
    // An ignored key event travels on to the parent widget, so any other key, or Esc with no panel
    // open, is left to the chat.
    event->setAccepted(event->key() == Qt::Key_Escape && panelOpen);
    if (event->isAccepted())
        closePanels();
}

void ChatInputBar::closePanels()
{
    // Keeps the callbacks quiet while nothing is open. Otherwise both are told, whichever panel it
    // was.
    if (!m_panels->isEmojiOpen && !m_panels->isAttachmentOpen)
        return;
    m_actions.onAttachmentOpenChanged(false);
    m_actions.onEmojiOpenChanged(false);
}

void ChatInputBar::fillQuickPhrase(const QString& phrase)
{
    m_field->insert(phrase);
    m_field->setFocus();
}

bool ChatInputBar::paste(const QMimeData& source)
{
    // False leaves the paste to the field. A picture without files or URLs is added here and still
    // returns false, so text that came with it is inserted too.
    const bool hasFiles = !DesktopClipboardUtil::imageFilesIn(source).isEmpty();
    if (!hasFiles && !source.hasImage())
        return false;
    // Not awaited: the field gets its answer without waiting for the images.
    addPasted(DesktopClipboardUtil::getClipboardImages(source));
    // The text of copied files is only their paths; cells of a table come as a picture and as text, and both are
    // wanted.
    return hasFiles || source.hasUrls();
}

Task<> ChatInputBar::addPasted(Task<QStringList> images)
{
    const QStringList paths = co_await images;
    if (!paths.isEmpty() && m_pendingImages.add(paths))
        ToastUtil::show(QString("已粘贴 %1 张图片").arg(paths.size()));
}

Task<> ChatInputBar::handleScreenshot()
{
    // A second request during a capture ends here. The flag is cleared as soon as the capture
    // returns, with or without a picture.
    if (std::exchange(m_capturing, true))
        co_return;
    // The screen is frozen before the toast is painted, which keeps it out of the picture.
    ToastUtil::show("正在启动截图...");
    const QString path = co_await DesktopScreenshotUtil::captureScreen();
    m_capturing = false;
    // An empty path means there is no picture, and then neither the images nor the focus change.
    if (path.isEmpty())
        co_return;
    if (m_pendingImages.add({path}))
        ToastUtil::show("截图已就绪，按 Enter 或点击发送即可发图");
    m_field->setFocus();
}

} // namespace ondrel
