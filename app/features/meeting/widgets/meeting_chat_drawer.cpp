/*
 * Shows the service's chat as painted rows and sends or clears it through the service. Each change
 * of the service runs refresh, which turns the messages into ChatLine rows when the chat or the
 * user's identity differs from what is shown, and then picks between list and note and between
 * input row and locked hint. LineLayout is the one source of a row's geometry, so measuring,
 * painting and hit testing agree. Typed text goes from the editor's event filter or the send
 * button to sendChatMessage, which gives it back to the field if sending fails.
 */
#include "features/meeting/widgets/meeting_chat_drawer.h"

#include "features/meeting/utils/participant_avatar.h"
#include "features/meeting/utils/participant_info.h"
#include "features/meeting/widgets/drawer_note.h"
#include "features/meeting/widgets/meeting_animated_builder.h"
#include "shared/kit/fields.h"
#include "shared/kit/list_view.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/modal.h"
#include "shared/theme/palette.h"
#include "shared/widgets/toast_util.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace ondrel {

namespace {

namespace look = palette::meetingChatDrawer;

constexpr int margin = 16;
constexpr int rowPadding = 6;
constexpr int avatarSize = 36;
constexpr int gap = 10;
constexpr int nameGap = 4;
constexpr int bubblePaddingX = 12;
constexpr int bubblePaddingY = 8;
constexpr int bubbleRadius = 12;
constexpr int widestBubble = 440;
constexpr int sendSize = 40;
/// The lines and the field are written in these, where a system has them.
const QStringList chatFamilies{"Microsoft YaHei", "PingFang SC", "SimSun", "Segoe UI", "sans-serif"};
constexpr TextStyle nameStyle{12, look::hint};
constexpr TextStyle messageStyle{14, look::ink, QFont::Normal, 0, &chatFamilies};
constexpr char fieldHint[] = "输入消息... (Enter 发送，Shift+Enter 换行)";

/// One row: a line of the chat, whether it is the user's own, and its sender as shown.
struct ChatLine {
    int index = 0;
    MeetingChatMessage message;
    bool own = false;
    /// The line carries the sender's name text, which may be a JSON object.
    QString name;
    std::optional<QString> avatarUrl;
};

// The check for an empty `me` matters before the local participant is known: without it, a message
// with an empty identity would count as the user's own. An avatar carried by the message itself
// wins over one found in the name text.
ChatLine lineOf(int index, const MeetingChatMessage& message, const QString& me)
{
    const ParticipantInfo sender = ParticipantInfo::fromTexts(message.identity, message.name, {});
    return {index, message, message.isLocal || (!me.isEmpty() && message.identity == me), sender.name,
            message.avatarUrl ? message.avatarUrl : sender.avatarUrl};
}

/// Where the pieces of one line lie in its row. The own line mirrors the others: avatar at the right.
struct LineLayout {
    // Only the row's position and width are read, never its height, so heightOf can pass a row of
    // height 0 and take the height from the result.
    LineLayout(const ChatLine& line, const QRect& row)
    {
        const int beside = row.width() - 2 * margin - avatarSize - gap;
        // A row 400 px wide leaves 322 beside the avatar, so the bubble may take 290 and its text
        // 266. At 800 px the bubble would get 690 and is held to 440; in a very narrow row it
        // keeps at least 108.
        const int widest = std::clamp(beside - 2 * margin, 3 * avatarSize, widestBubble);
        text = TextBlock(line.message.message, messageStyle, widest - 2 * bubblePaddingX);
        // A message without text still gets a bubble one line high.
        const QSize inner = text.size().expandedTo({0, lineHeight(messageStyle)});
        const QSize bubbleSize(inner.width() + 2 * bubblePaddingX, inner.height() + 2 * bubblePaddingY);
        const int top = row.top() + rowPadding, nameHeight = lineHeight(nameStyle);
        if (line.own) {
            // QRect's right() and bottom() are the last pixel inside, hence the + 1 wherever the
            // next piece starts after them.
            avatar = QRect(row.right() + 1 - margin - avatarSize, top, avatarSize, avatarSize);
            name = QRect(row.left() + margin, top, avatar.left() - gap - row.left() - margin, nameHeight);
            bubble = QRect(QPoint(avatar.left() - gap - bubbleSize.width(), name.bottom() + 1 + nameGap), bubbleSize);
        } else {
            avatar = QRect(row.left() + margin, top, avatarSize, avatarSize);
            name = QRect(avatar.right() + 1 + gap, top, beside, nameHeight);
            bubble = QRect(QPoint(name.left(), name.bottom() + 1 + nameGap), bubbleSize);
        }
        textAt = bubble.topLeft() + QPoint(bubblePaddingX, bubblePaddingY);
        // The taller of avatar and bubble decides, so a row is at least 6 + 36 + 6 = 48 px high.
        height = std::max(avatar.bottom(), bubble.bottom()) + 1 + rowPadding - row.top();
    }

    TextBlock text;
    QRect avatar, name, bubble;
    QPoint textAt;
    int height = 0;
};

QString shownName(const ChatLine& line)
{
    return line.own ? QStringLiteral("我") : line.name;
}

} // namespace

/// The chat's lines, painted: thousands of them cost one measurement each, and only the rows on screen are laid out.
class ChatLineList : public ItemList<ChatLine> {
public:
    ChatLineList() : ItemList("会议聊天消息")
    {
        // Remembered heights don't survive a new theme revision; each row is measured again when
        // its height is next asked for.
        Theme::revision().listen(this, [this] { m_heights.clear(); });
    }

    /// The newest line comes into view, however far the user had scrolled up.
    void jumpToEnd() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

protected:
    QString keyOf(const ChatLine& line) const override { return QString::number(line.index); }

    int heightOf(const ChatLine& line) const override
    {
        // A line of the chat never changes; only a clear puts other lines at its index.
        const int width = viewport()->width();
        // A new entry has width -1, which no viewport has, so the first request for an index
        // always measures. Afterwards a change of width, side or text makes the entry stale.
        Measured& measured = m_heights[line.index];
        if (measured.width != width || measured.own != line.own || measured.message != line.message.message)
            measured = {width, line.own, line.message.message, LineLayout(line, QRect(0, 0, width, 0)).height};
        return measured.height;
    }

    void paintItem(QPainter& painter, const ChatLine& line, const RowState& state) override
    {
        // Built from the row's real area with the same width as in heightOf, so the pieces fill
        // exactly the height that was measured.
        const LineLayout at(line, state.area);
        // The colour and the avatar's text come from the sender's real name, also in the own line,
        // where the label beside it reads "我".
        paintCircleAvatar(painter, at.avatar, line.avatarUrl, participantNameColour(line.name), line.name, viewport(),
                          look::avatarTint);
        paintText(painter, at.name, shownName(line), nameStyle, line.own ? Qt::AlignRight : Qt::AlignLeft);
        fillRounded(painter, at.bubble, bubbleRadius, line.own ? look::ownBubble : look::otherBubble);
        at.text.paint(painter, at.textAt);
    }

    QList<PaintedPart> partsOf(const ChatLine& line, const QRect& area) const override
    {
        const LineLayout at(line, area);
        return {{line.message.message, at.bubble}, {shownName(line), at.name}};
    }

    void longPressed(const ChatLine& line, QPoint place) override
    {
        // The layout is rebuilt for the row's present area, and a press on the avatar, the name or
        // the empty side of the row copies nothing.
        if (!LineLayout(line, rowArea(line.index)).bubble.contains(place))
            return;
        QGuiApplication::clipboard()->setText(line.message.message);
        ToastUtil::show("已复制消息");
    }

    void resizeEvent(QResizeEvent* event) override
    {
        // The base class handles the new size first; scrolling before it would use the old range
        // of the scroll bar.
        ItemList::resizeEvent(event);
        jumpToEnd();
    }

private:
    struct Measured {
        int width = -1;
        bool own = false;
        QString message;
        int height = 0;
    };

    // Mutable because heightOf is const yet fills it. The key is the line's index, the same number
    // that keyOf gives as text.
    mutable QHash<int, Measured> m_heights;
};

namespace {

QWidget* dragHandle()
{
    auto* handle = new Surface({look::handle, 2});
    handle->setFixedSize(36, 4);
    return handle;
}

} // namespace

// The input row is built from `m_field` and `m_send`, so both must stay declared before `m_input`
// in the class: members are initialised in the order of declaration, not of this list.
MeetingChatDrawer::MeetingChatDrawer(LiveKitService& service, bool isHost)
    : m_service(service),
      m_isHost(isHost),
      m_lines(new ChatLineList),
      m_note(new DrawerNote),
      m_clear(new IconButton(
          "delete_outline", "清空聊天记录", [this] { clearChat(); }, 20, look::faint)),
      m_field(new TextArea(fieldHint, 1, 4, {.radius = 20, .style = messageStyle, .fill = look::field})),
      m_send(roundButton(
          "send", "发送", [this] { sendChatMessage(); }, sendSize, look::accent)),
      m_input(Row{Padding{margin, 10, margin, 12}, Spacing{10}, Expanded{m_field}, Aligned{m_send, Qt::AlignBottom}}
                  .toWidget()),
      m_locked(Row{Padding{margin, 16}, Spacing{6}, Stretch{}, new Icon("lock", 16, look::hint),
                   new Text("仅主持人和管理员可发送消息", styles::secondary.in(look::hint)), Stretch{}}
                   .toWidget())
{
    setAccessibleName("会议聊天");
    auto* close = new IconButton("close", "关闭", [this] { Navigator::close(this); }, 20, look::faint);
    Column{Gap{8},
           Centered{dragHandle()},
           Row{Padding{margin, 6, 8, 6}, Spacing{8}, new Icon("forum", 20, look::accent),
               new Text("会议聊天", styles::subtitle.in(look::ink)), Stretch{}, m_clear, close},
           divider(Qt::Horizontal, 0, look::divider),
           Expanded{m_lines},
           Expanded{m_note},
           divider(Qt::Horizontal, 0, look::divider),
           m_input,
           m_locked}
        .attachTo(this);
    // The filter sits on the inner editor because that is what receives the keys; it sees Enter
    // before the editor can break the line.
    m_field->editor()->installEventFilter(this);
    m_field->changed.listen(this, [this](const QString& text) { m_send->setEnabled(!text.trimmed().isEmpty()); });
    // The field starts blank and has told no change yet, so the button is switched off by hand.
    m_send->setEnabled(false);
    // Binding calls refresh at once, so it has to come after every widget has been created and
    // laid out.
    MeetingAnimatedBuilder::bind(this, m_service, [this] { refresh(); });
    // What is typed at once, by keys or an input method, goes into the field and nowhere else.
    if (mayWrite())
        m_field->setFocus();
}

Task<> MeetingChatDrawer::show(QWidget* context, LiveKitService* service, bool isHost)
{
    co_await showModal(context, new MeetingChatDrawer(*service, isHost),
                       {.placement = Placement::BottomSheet, .radius = 20, .background = look::sheet});
}

QSize MeetingChatDrawer::sizeHint() const
{
    // In a parent 800 px high the sheet asks for 600; without a parent it assumes 640 and asks for
    // 480.
    const int room = parentWidget() ? parentWidget()->height() : 640;
    return {QWidget::sizeHint().width(), room * 3 / 4};
}

bool MeetingChatDrawer::mayWrite() const
{
    // A participant made administrator while the drawer is open may write at once.
    return m_isHost || m_service.isLocalHostOrAdmin();
}

void MeetingChatDrawer::refresh()
{
    const std::optional<livekit::Participant> local = m_service.localParticipant();
    const QString me = local ? local->identity : QString();
    // Most changes are of something else (a speaker, a microphone); an unchanged chat shares its list.
    if (const QList<MeetingChatMessage>& chat = m_service.chatMessages();
        chat != m_shownChat || me != m_shownIdentity) {
        // The identity is remembered beside the chat because it decides which lines are the user's
        // own: when it becomes known later, the same messages must be built again to change sides.
        m_shownChat = chat;
        m_shownIdentity = me;
        QList<ChatLine> lines;
        lines.reserve(chat.size());
        // The list's size before each append is the line's index, so rows count 0, 1, 2 in the
        // order of the chat.
        for (const MeetingChatMessage& message : chat)
            lines.append(lineOf(int(lines.size()), message, me));
        m_lines->setItems(std::move(lines));
    }
    m_lines->jumpToEnd();

    // List and note share one place, and just one of them shows. Connecting is asked before
    // connected, since a service still on its way in isn't connected either and would be announced
    // as disconnected.
    const bool empty = m_lines->items().isEmpty();
    m_lines->setVisible(!empty);
    m_note->setVisible(empty);
    if (empty && m_service.isConnecting())
        m_note->showWaiting();
    else if (empty && !m_service.isConnected())
        m_note->showNote("link_off", "会议已断开");
    else if (empty)
        m_note->showNote("forum", "暂无消息");

    // The right to write is asked anew at each refresh, so a changed role swaps the input row and
    // the locked hint while the drawer is open. The field itself also needs a connection.
    const bool manager = mayWrite();
    m_clear->setVisible(manager);
    m_input->setVisible(manager);
    m_locked->setVisible(!manager);
    m_field->setEnabled(m_service.isConnected());
}

bool MeetingChatDrawer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field->editor() && event->type() == QEvent::KeyPress &&
        handleKeyEvent(*static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool MeetingChatDrawer::handleKeyEvent(const QKeyEvent& event)
{
    // Both the main Enter and the keypad's are handled; every other key is left to the editor.
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    QPlainTextEdit* editor = m_field->editor();
    // The Enter that takes an input method's composition in only ends it.
    if (!editor->textCursor().block().layout()->preeditAreaText().isEmpty()) {
        // The pending composition is put into the text and the key is used up, so this Enter
        // neither sends nor breaks the line. A second Enter then sends.
        QGuiApplication::inputMethod()->commit();
        return true;
    }
    // The keypad modifier is left out on purpose of the test: Qt sets it for the keypad's Enter,
    // which would otherwise break the line instead of sending.
    constexpr Qt::KeyboardModifiers held = Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier;
    if (event.modifiers() & held)
        editor->insertPlainText("\n");
    else if (!m_field->text().trimmed().isEmpty())
        sendChatMessage();
    // Enter is taken even when the field is blank, so that it doesn't leave an empty line there.
    return true;
}

Task<> MeetingChatDrawer::sendChatMessage()
{
    // Two forms are kept: "  hi " is sent as "hi", but after a failure the field gets back exactly
    // what was typed.
    const QString typed = m_field->text();
    const QString text = typed.trimmed();
    if (text.isEmpty())
        co_return;
    // Emptied before the wait, so the next line can be typed at once and a second Enter finds
    // nothing to send twice.
    m_field->setText({});
    try {
        co_await m_service.sendChatMessage(text);
    } catch (const std::exception&) {
        // The line is not lost, unless something new has been typed meanwhile.
        if (m_field->text().isEmpty())
            m_field->setText(typed);
    }
}

Task<> MeetingChatDrawer::clearChat()
{
    // No row is removed here: the list changes only when refresh finds a different chat in the
    // service. A failure is all that needs telling.
    try {
        co_await m_service.clearChat();
    } catch (const std::exception& error) {
        ToastUtil::show("清空聊天记录失败: " + QString::fromUtf8(error.what()));
    }
}

} // namespace ondrel
