#pragma once

#include "shared/kit/buttons.h"

class QLineEdit;
class QPlainTextEdit;

namespace ondrel {

struct FieldOptions {
    QString icon;
    /// In UTF-16 units; 0 is no limit.
    int maxLength = 0;
    /// In perceived characters, so that an emoji counts once; 0 is no limit. A longer text that is set stays whole, and
    /// only shrinks.
    int maxCharacters = 0;
    bool digitsOnly = false;
    /// Hides the text, with a button that shows it.
    bool password = false;
    int height = 44;
    double radius = 12;
    TextStyle style = styles::body;
    /// `colors::none` gives a bare field without frame or padding, for a caller that draws its own.
    ThemeColor fill = colors::field;
};

/// The rounded box that the text fields share; its rim lights up with the focus.
class FieldFrame : public QWidget {
public:
    /// Every change of the text, typed or set.
    Stream<QString> changed;
    Stream<bool> focusChanged;

protected:
    explicit FieldFrame(FieldOptions options) : m_options(std::move(options)) {}

    void adopt(QWidget* editor, const QString& hint);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent*) override { setFocus(); }
    void paintEvent(QPaintEvent*) override;
    void paintFocusRim(QPainter& painter) const;

    const FieldOptions m_options;

private:
    Tween m_focus{this};
};

/// One line of input. Its hint is also its accessible name.
class TextField : public FieldFrame {
public:
    explicit TextField(const QString& hint, FieldOptions options = {});

    QString text() const;
    void setText(const QString& text);
    void setHint(const QString& hint);
    void addTrailing(QWidget* widget);
    QLineEdit* editor() const { return m_editor; }

    /// Enter, unless it ends an input method's composition.
    Stream<> submitted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addRevealButton();

    QLineEdit* m_editor;
    bool m_composing = false;
};

/// Several lines of input that grow from `minLines` to `maxLines` and then scroll.
class TextArea : public FieldFrame {
public:
    TextArea(const QString& hint, int minLines, int maxLines, FieldOptions options = {});

    QString text() const;
    void setText(const QString& text);
    QPlainTextEdit* editor() const { return m_editor; }

private:
    void enforceLimit();
    void fitHeight();

    QPlainTextEdit* m_editor;
    int m_minLines;
    int m_maxLines;
};

/// Gives a Qt line or text editor our font and colours, live, and our cut-copy-paste menu.
void styleEditor(QWidget* editor, TextStyle style);

} // namespace ondrel
