#pragma once

#include "core/common/state.h"

#include <QPlainTextEdit>
#include <QStaticText>

namespace ondrel {

/// The text of the message being written. Enter submits it; Enter with any modifier breaks the line.
class MessageField : public QPlainTextEdit {
public:
    MessageField();

    QString text() const;
    /// Leaves the caret at the end.
    void setText(const QString& text);
    int caret() const { return textCursor().position(); }
    /// In place of the selection; the caret lands after it.
    void insert(const QString& text);
    /// At the caret, in place of the "@" that stands before it, if one does.
    void insertMention(const QString& text);

    void setHint(const QString& hint);
    /// It grows with its text between these heights, and then scrolls.
    void setHeightRange(int least, int most);
    static int heightOfLines(int lines);

    Stream<> submitted;
    /// The user typed an "@", or put the caret behind one.
    Stream<> atReached;
    /// A click on it, or the focus coming to it by keyboard.
    Stream<> entered;
    /// Asked for Backspace and Delete at the start of the text; true keeps the key from the text.
    std::function<bool()> onEraseAtStart;
    /// Asked for whatever is pasted or dropped; true keeps it from the text.
    std::function<bool(const QMimeData&)> onPaste;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool isComposing() const;
    bool followsAt() const;
    /// -1 while something is selected.
    int restingCaret() const;
    bool handleKey(const QKeyEvent& event);
    void noticeAt(int caretBefore);
    void updateHint();
    void fitHeight();

    QString m_hint;
    /// Laid out once: Qt lays its own hint out again on every paint, and the caret blinks over it twice a second.
    QStaticText m_hintLayout;
    QFont m_hintFont;
    int m_leastHeight = 0;
    int m_mostHeight = 0;
    int m_caretBeforePress = 0;
};

} // namespace ondrel
