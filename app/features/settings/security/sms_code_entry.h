#pragma once

#include "shared/widgets/account/sms_code_button.h"

namespace ondrel {

class Text;

namespace security {

/// Completes the bound number for a text message: a masked one through the four digits it hides. None when the user
/// gave up.
Task<std::optional<QString>> completePhone(QWidget* context, QString bound);

/// Six boxes over one field of digits: a click gives them the keyboard, and the box of the next digit lights up.
class CodeBoxes : public Pressable {
public:
    CodeBoxes();

    QString code() const { return m_code; }
    void clear();

    /// The sixth digit has been typed; further ones change nothing until one is taken away.
    Stream<QString> completed;

    QSize sizeHint() const override { return {6 * 44 + 5 * 10, 52}; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    void append(const QString& text);

    QString m_code;
};

/// The code step of the security pages under their notice: where the code went, the control that asks for another,
/// and the six boxes. One of them serves all the views of a page, so that its count runs on between them.
class SmsCodeEntry : public QWidget {
public:
    explicit SmsCodeEntry(SmsCodeButton::PhoneSource phone);

    void setNotice(const QString& notice);
    /// The line that says where the code went.
    void setDestination(const QString& line);
    void clearCode() { m_boxes->clear(); }
    void focusCode() { m_boxes->setFocus(); }
    SmsCodeButton* resend() const { return m_resend; }

    /// The six digits, as soon as they are typed.
    Stream<QString>& completed() { return m_boxes->completed; }

private:
    Text* m_notice;
    Text* m_destination;
    SmsCodeButton* m_resend;
    CodeBoxes* m_boxes = new CodeBoxes;
};

} // namespace security

} // namespace ondrel
