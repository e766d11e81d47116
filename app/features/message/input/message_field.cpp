/*
 * Turns a plain-text editor into the message field: it grows with its text, submits on Enter,
 * paints its own hint and reports when the caret comes to stand behind an "@". Key, input method
 * and mouse handlers note the caret before the base class acts and compare it afterwards. Erasing
 * at the start and pasting are first offered to callbacks, which may keep them from the text.
 */
#include "features/message/input/message_field.h"

#include "shared/kit/fields.h"
#include "shared/kit/paint.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextBlock>

namespace ondrel {

MessageField::MessageField()
{
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without a margin, the height is purely a matter of lines, and the hint painted at the origin
    // lines up with the text.
    document()->setDocumentMargin(0);
    styleEditor(this, styles::body);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { fitHeight(); });
    Theme::revision().listen(this, [this] { fitHeight(); });
}

QString MessageField::text() const
{
    return toPlainText();
}

void MessageField::setText(const QString& text)
{
    setPlainText(text);
    // setPlainText leaves the caret at the start.
    moveCursor(QTextCursor::End);
}

void MessageField::insert(const QString& text)
{
    insertPlainText(text);
    ensureCursorVisible();
}

void MessageField::insertMention(const QString& text)
{
    QTextCursor cursor = textCursor();
    // Dropping the selection keeps selected text from being replaced. In "hi @" with the caret at
    // 4, the "@" at 3 is then selected and the mention takes its place.
    cursor.clearSelection();
    if (followsAt())
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    setTextCursor(cursor);
}

void MessageField::setHint(const QString& hint)
{
    m_hint = hint;
    setAccessibleName(hint);
    updateHint();
}

void MessageField::updateHint()
{
    viewport()->update();
}

void MessageField::setHeightRange(int least, int most)
{
    // The least height must not exceed the most, as std::clamp requires. Until this is called both
    // are 0 and the field has no height.
    m_leastHeight = least;
    m_mostHeight = most;
    fitHeight();
}

int MessageField::heightOfLines(int lines)
{
    return lines * (lineHeight(styles::body) + 1);
}

void MessageField::fitHeight()
{
    // A plain-text document measures its height in lines.
    setFixedHeight(std::clamp(heightOfLines(int(document()->size().height())), m_leastHeight, m_mostHeight));
}

bool MessageField::isComposing() const
{
    // Text being composed is kept in the block's layout and not in the document, so toPlainText
    // does not show it.
    return !textCursor().block().layout()->preeditAreaText().isEmpty();
}

bool MessageField::followsAt() const
{
    // With the caret at 0 this asks for position -1, for which Qt returns a null character, so the
    // answer is false.
    return document()->characterAt(caret() - 1) == '@';
}

void MessageField::noticeAt(int caretBefore)
{
    // A caretBefore of -1, meaning a selection, differs from every real position and so counts as
    // a move.
    if (caret() != caretBefore && !textCursor().hasSelection() && followsAt())
        atReached.publish();
}

int MessageField::restingCaret() const
{
    return textCursor().hasSelection() ? -1 : caret();
}

bool MessageField::handleKey(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter first finishes a composition. The keypad's Enter carries a modifier of its own,
        // which is masked out so that it submits too. A held key submits once, and every case is
        // consumed, so the editor adds no line break itself.
        if (isComposing())
            QGuiApplication::inputMethod()->commit();
        else if (event.modifiers() & ~Qt::KeypadModifier)
            insert("\n");
        else if (!event.isAutoRepeat())
            submitted.publish();
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // Ignoring repeats means that holding Backspace stops once the text is gone and does not
        // go on to what the callback would remove.
        return !event.isAutoRepeat() && !isComposing() && restingCaret() == 0 && onEraseAtStart && onEraseAtStart();
    default: return false;
    }
}

void MessageField::keyPressEvent(QKeyEvent* event)
{
    if (handleKey(*event))
        return;
    const int before = restingCaret();
    QPlainTextEdit::keyPressEvent(event);
    noticeAt(before);
}

void MessageField::inputMethodEvent(QInputMethodEvent* event)
{
    const int before = restingCaret();
    QPlainTextEdit::inputMethodEvent(event);
    // A composition changes whether the hint may show without changing the document, so a repaint
    // is asked for.
    updateHint();
    if (!event->commitString().isEmpty())
        noticeAt(before);
}

void MessageField::mousePressEvent(QMouseEvent* event)
{
    // Taken before the base class moves the caret, so on release a click that leaves it behind the
    // same "@" is not reported.
    m_caretBeforePress = restingCaret();
    QPlainTextEdit::mousePressEvent(event);
}

void MessageField::mouseReleaseEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    entered.publish();
    if (event->button() == Qt::LeftButton)
        noticeAt(m_caretBeforePress);
}

void MessageField::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    // Clicks are reported on release, so mouse focus is left out here, as is focus set by code.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        entered.publish();
}

void MessageField::paintEvent(QPaintEvent* event)
{
    // A composition is not part of the text yet, so the hint would show through it.
    if (!m_hint.isEmpty() && document()->isEmpty() && !isComposing()) {
        const int width = viewport()->width();
        if (m_hintLayout.text() != m_hint || m_hintLayout.textWidth() != width || m_hintFont != font()) {
            m_hintLayout = QStaticText(m_hint);
            m_hintLayout.setTextFormat(Qt::PlainText);
            m_hintLayout.setTextWidth(width);
            m_hintFont = font();
        }
        // This painter ends with the block, before the base class opens its own on the same
        // viewport. The base paints last, so the caret lies over the hint.
        QPainter painter(viewport());
        painter.setFont(m_hintFont);
        painter.setPen(palette().placeholderText().color());
        painter.drawStaticText(QPointF(), m_hintLayout);
    }
    QPlainTextEdit::paintEvent(event);
}

bool MessageField::canInsertFromMimeData(const QMimeData* source) const
{
    // Without this, a dragged picture could be refused before onPaste is asked.
    return source->hasImage() || source->hasUrls() || QPlainTextEdit::canInsertFromMimeData(source);
}

void MessageField::insertFromMimeData(const QMimeData* source)
{
    if (source && !(onPaste && onPaste(*source)))
        QPlainTextEdit::insertFromMimeData(source);
}

} // namespace ondrel
