/*
 * Wraps Qt's line and plain-text editors in a frame that paints the box and follows the editor
 * through an event filter. Each constructor builds the editor, puts it into a layout and then
 * adopts it, which styles it and ties its focus to the frame. Changes of the text run from the
 * editor's signal through the limits to the `changed` stream. Limits count either UTF-16 units or
 * grapheme clusters, and what exceeds them is cut before the caret, where new input stands.
 */
#include "shared/kit/fields.h"

#include "shared/kit/menu.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBoxLayout>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextBoundaryFinder>

namespace ondrel {

namespace {

constexpr int areaPadding = 10;

/// Goes through the editor's own shortcuts, so it works for every kind of editor and respects their overrides.
MenuItem editCommand(QWidget* editor, const QString& label, const QString& icon, QKeySequence::StandardKey key)
{
    return {label, icon, [editor, key] {
                // The first key binding of the command is sent as a key press. The call returns
                // after the editor has handled it, so the event can live on the stack.
                const QKeyCombination keys = QKeySequence(key)[0];
                QKeyEvent press(QEvent::KeyPress, keys.key(), keys.keyboardModifiers());
                QCoreApplication::sendEvent(editor, &press);
            }};
}

void showEditMenu(QWidget* editor, const QPoint& place)
{
    QList<MenuItem> items;
    // Asking through the input method query works for both kinds of editor, without a cast. Cut
    // and copy are left out when nothing is selected.
    if (!editor->inputMethodQuery(Qt::ImCurrentSelection).toString().isEmpty()) {
        items.append(editCommand(editor, "剪切", "content_cut", QKeySequence::Cut));
        items.append(editCommand(editor, "复制", "content_copy", QKeySequence::Copy));
    }
    items.append(editCommand(editor, "粘贴", "content_paste", QKeySequence::Paste));
    items.append(editCommand(editor, "全选", "select_all", QKeySequence::SelectAll));
    openMenu(editor, place, items);
}

/// Cuts what was just typed or pasted, before the caret, down to what fits. A text that was already longer may shrink.
/// The starts of the characters, and the end.
QList<int> boundaries(const QString& text)
{
    // An "a" followed by an emoji of two units gives 0, 1, 3, so the count of characters is the
    // size less one. An empty text gives just 0, a count of zero.
    QList<int> at{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() > 0)
        at.append(int(finder.position()));
    return at;
}

// Edits the text within validation instead of refusing it: each answer is `Acceptable`, with the
// text and caret already changed.
class CharacterLimit : public QValidator {
public:
    CharacterLimit(QLineEdit* editor, int most) : QValidator(editor), m_most(most)
    {
        // The allowance follows the current length down but not below the limit. With a limit of
        // 10 and 14 characters in the editor, 14 are allowed; once two are deleted, 12 are.
        connect(editor, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_allowed = std::max(m_most, int(boundaries(text).size()) - 1); });
    }

    State validate(QString& text, int& caret) const override
    {
        const QList<int> at = boundaries(text);
        const int excess = int(at.size()) - 1 - m_allowed;
        if (excess <= 0)
            return Acceptable;
        // The characters that end at the caret go first.
        const int end = int(std::ranges::lower_bound(at, caret) - at.begin());
        // With 6 allowed, "abcXYdef" and the caret at 5 give an excess of 2, so the cut runs from
        // 3 to 5 and leaves "abcdef" with the caret at 3.
        const int from = at[std::max(0, end - excess)];
        text.remove(from, at[end] - from);
        caret = from;
        return Acceptable;
    }

private:
    int m_most;
    int m_allowed = m_most;
};

} // namespace

void styleEditor(QWidget* editor, TextStyle style)
{
    // A palette holds plain colours, not theme colours, so they have to be set again whenever the
    // theme changes.
    Theme::revision().watch(editor, [editor, style] {
        QPalette palette = editor->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Text, style.color);
        palette.setColor(QPalette::PlaceholderText, colors::hint);
        editor->setPalette(palette);
        editor->setFont(style.font());
    });
    // This policy replaces Qt's own context menu with the signal that opens ours.
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(editor, &QWidget::customContextMenuRequested, editor,
                     [editor](const QPoint& place) { showEditMenu(editor, place); });
}

// Called once the editor exists. The filter lets the frame see the editor's events, and the focus
// proxy sends `setFocus` on the frame, as after a click on its padding, to the editor.
void FieldFrame::adopt(QWidget* editor, const QString& hint)
{
    styleEditor(editor, m_options.style);
    editor->setAccessibleName(hint);
    editor->installEventFilter(this);
    setFocusProxy(editor);
    setCursor(Qt::IBeamCursor);
}

bool FieldFrame::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        m_focus.animateTo(event->type() == QEvent::FocusIn);
        focusChanged.publish(event->type() == QEvent::FocusIn);
    }
    // The event is only observed; the editor must still get it to show its caret.
    return false;
}

void FieldFrame::paintEvent(QPaintEvent*)
{
    if (m_options.fill == colors::none)
        return;
    QPainter painter(this);
    fillRounded(painter, rect(), m_options.radius, m_options.fill);
    paintFocusRim(painter);
}

void FieldFrame::paintFocusRim(QPainter& painter) const
{
    // The rim's strength follows the focus animation: nothing at 0, 0.4 halfway, 0.8 when focused.
    strokeRounded(painter, rect(), m_options.radius, colors::primary.faded(0.8 * m_focus.value()), 1.2);
}

TextField::TextField(const QString& hint, FieldOptions options)
    : FieldFrame(std::move(options)), m_editor(new QLineEdit)
{
    m_editor->setFrame(false);
    m_editor->setPlaceholderText(hint);
    if (m_options.maxLength > 0)
        m_editor->setMaxLength(m_options.maxLength);
    // A line edit holds one validator, so `digitsOnly` wins and `maxCharacters` then has no
    // effect. `maxLength` works beside either.
    if (m_options.digitsOnly)
        m_editor->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), m_editor));
    else if (m_options.maxCharacters > 0)
        m_editor->setValidator(new CharacterLimit(m_editor, m_options.maxCharacters));
    connect(m_editor, &QLineEdit::textChanged, this, [this](const QString& text) { changed.publish(text); });
    connect(m_editor, &QLineEdit::returnPressed, this, [this] { submitted.publish(); });

    const bool bare = m_options.fill == colors::none;
    QWidget* icon = m_options.icon.isEmpty() ? nullptr : new Icon(m_options.icon, 18, colors::hint);
    // The icon may be null, which adds nothing to the row. The layout must be attached before
    // `addRevealButton`, which appends to it.
    Row{bare ? Padding{} : Padding{12, 0, 8, 0}, Spacing{6}, icon, Expanded{m_editor}}.attachTo(this);
    setFixedHeight(m_options.height);
    adopt(m_editor, hint);
    if (m_options.password)
        addRevealButton();
}

bool TextField::eventFilter(QObject* watched, QEvent* event)
{
    // Text in the preedit string means that a composition is still open, and this flag keeps that
    // for the key presses that follow.
    if (event->type() == QEvent::InputMethod) {
        m_composing = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
    } else if (event->type() == QEvent::KeyPress && m_composing) {
        // The line edit would report the Enter that takes a composition in as a submission.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter takes the composed text in and goes no further, so `returnPressed` does not
            // fire. Other keys pass on as usual.
            QGuiApplication::inputMethod()->commit();
            return true;
        }
    }
    return FieldFrame::eventFilter(watched, event);
}

void TextField::addRevealButton()
{
    m_editor->setEchoMode(QLineEdit::Password);
    auto* reveal = new IconButton("visibility_off", "显示密码", {}, 18, colors::hint);
    // Without focus of its own, the button leaves the caret in the editor when clicked.
    reveal->setFocusPolicy(Qt::NoFocus);
    // Set after construction because the action needs the button itself, to swap its icon.
    reveal->setOnTap([this, reveal] {
        const bool show = m_editor->echoMode() == QLineEdit::Password;
        m_editor->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
        reveal->setIcon(show ? "visibility" : "visibility_off", colors::hint);
    });
    addTrailing(reveal);
}

QString TextField::text() const
{
    return m_editor->text();
}

void TextField::setText(const QString& text)
{
    m_editor->setText(text);
}

void TextField::setHint(const QString& hint)
{
    m_editor->setPlaceholderText(hint);
    m_editor->setAccessibleName(hint);
}

void TextField::addTrailing(QWidget* widget)
{
    layout()->addWidget(widget);
}

TextArea::TextArea(const QString& hint, int minLines, int maxLines, FieldOptions options)
    : FieldFrame(std::move(options)), m_editor(new QPlainTextEdit), m_minLines(minLines), m_maxLines(maxLines)
{
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setPlaceholderText(hint);
    m_editor->setTabChangesFocus(true);
    m_editor->document()->setDocumentMargin(0);
    Row{Padding{14, areaPadding, 8, areaPadding}, m_editor}.attachTo(this);
    adopt(m_editor, hint);

    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        // The limit comes first, so that listeners get the shortened text. A cut changes the text
        // again and runs this handler nested, which finds no excess; `changed` then carries the
        // same text twice.
        enforceLimit();
        changed.publish(text());
    });
    // The document's size also changes when a new width wraps the lines differently, without any
    // change of the text.
    connect(m_editor->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { fitHeight(); });
    Theme::revision().watch(this, [this] { fitHeight(); });
}

QString TextArea::text() const
{
    return m_editor->toPlainText();
}

void TextArea::setText(const QString& text)
{
    m_editor->setPlainText(text);
    m_editor->moveCursor(QTextCursor::End);
}

// `maxCharacters` takes precedence: when it is set, `maxLength` is not looked at.
void TextArea::enforceLimit()
{
    // What was just entered stands before the caret; after setText the caret is still at the start.
    QTextCursor cursor = m_editor->textCursor();
    if (m_options.maxCharacters > 0) {
        const QList<int> at = boundaries(text());
        const int excess = int(at.size()) - 1 - m_options.maxCharacters;
        if (excess <= 0)
            return;
        int end = int(std::ranges::lower_bound(at, cursor.position()) - at.begin());
        // With fewer characters before the caret than must go, the cut moves to the end of the
        // text. For a limit of 5 and 8 characters set with the caret at 0, the last 3 go.
        if (end < excess)
            end = int(at.size()) - 1;
        cursor.setPosition(at[end]);
        cursor.setPosition(at[end - excess], QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        return;
    }
    const int excess = m_options.maxLength > 0 ? int(text().size()) - m_options.maxLength : 0;
    if (excess <= 0)
        return;
    if (cursor.position() < excess)
        cursor.movePosition(QTextCursor::End);
    int from = cursor.position() - excess;
    // A cut must not split a surrogate pair. With a limit of 5, "abcd" and an emoji make 6 units;
    // the cut would start at 5, inside the emoji, so it starts at 4 and leaves "abcd".
    if (m_editor->document()->characterAt(from).isLowSurrogate())
        --from;
    cursor.setPosition(from, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void TextArea::fitHeight()
{
    // A plain-text document measures its height in lines.
    const int lines = std::clamp(int(m_editor->document()->size().height()), m_minLines, m_maxLines);
    // For a line height of 20 and at most 4 lines, 3 lines give 3 * 21 + 20 = 83, and 9 lines stay
    // at 4 * 21 + 20 = 104. The padding must match that of the row in the constructor.
    setFixedHeight(lines * (lineHeight(m_options.style) + 1) + 2 * areaPadding);
}

} // namespace ondrel
