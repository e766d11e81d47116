/*
 * Lets the user type a six-digit code into drawn boxes. CodeBoxes is a single focusable widget
 * that holds the digits itself: keys, paste and input-method text go through append, which filters
 * them and publishes completed when the sixth digit arrives. SmsCodeEntry lays the boxes out under
 * a notice, a destination line and the send button. completePhone supplies the full number when
 * the bound one is masked.
 */
#include "features/settings/security/sms_code_entry.h"

#include "shared/kit/paint.h"
#include "shared/kit/text.h"
#include "shared/widgets/account/middle_4_phone_dialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace ondrel::security {

namespace {

constexpr int codeLength = 6;
constexpr int boxWidth = 44;
constexpr int boxGap = 10;

} // namespace

Task<std::optional<QString>> completePhone(QWidget* context, QString bound)
{
    // The server masks the numbers it gives; a user name that is a number comes whole.
    if (!bound.contains(u'*'))
        co_return bound;
    co_return co_await Middle4PhoneDialog::show(context, bound);
}

CodeBoxes::CodeBoxes() : Pressable("验证码输入框", {}, 10)
{
    setOnTap([this] { setFocus(Qt::MouseFocusReason); });
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt sends the widget no input-method events, and an on-screen keyboard
    // could not type into it.
    setAttribute(Qt::WA_InputMethodEnabled);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
}

void CodeBoxes::clear()
{
    m_code.clear();
    update();
}

void CodeBoxes::append(const QString& text)
{
    // Only the digit that fills the boxes submits: a further one would send the spent code again.
    if (m_code.size() == codeLength)
        return;
    // Pasting "12-34 567" into empty boxes gives 123456: other characters are skipped and digits
    // past the sixth dropped.
    for (const QChar character : text)
        if (character >= u'0' && character <= u'9' && m_code.size() < codeLength)
            m_code += character;
    update();
    if (m_code.size() == codeLength)
        completed.publish(m_code);
}

void CodeBoxes::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace) {
        // On an empty code chop does nothing.
        m_code.chop(1);
        update();
    } else if (event->matches(QKeySequence::Paste)) {
        append(QGuiApplication::clipboard()->text());
    } else if (!event->text().isEmpty() && event->text()[0].isDigit()) {
        // isDigit also lets through non-ASCII digits; append drops those, though the key still
        // counts as handled.
        append(event->text());
    } else {
        // Tab and Esc go on to the page.
        event->ignore();
        return;
    }
    event->accept();
}

void CodeBoxes::inputMethodEvent(QInputMethodEvent* event)
{
    // Only committed text counts; text still being composed is left out.
    append(event->commitString());
    event->accept();
}

QVariant CodeBoxes::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImHints)
        return int(Qt::ImhDigitsOnly);
    return Pressable::inputMethodQuery(query);
}

void CodeBoxes::focusInEvent(QFocusEvent* event)
{
    Pressable::focusInEvent(event);
    // The mark on the next box depends on focus, so gaining or losing it needs a repaint.
    update();
}

void CodeBoxes::focusOutEvent(QFocusEvent* event)
{
    Pressable::focusOutEvent(event);
    update();
}

void CodeBoxes::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    constexpr TextStyle digit{22, colors::text, QFont::Bold};
    for (int index = 0; index < codeLength; ++index) {
        // Boxes start 44 + 10 = 54 apart, so index 2 begins at 2 * 54 + 0.5 = 108.5.
        const QRectF box(index * (boxWidth + boxGap) + 0.5, 0.5, boxWidth - 1, height() - 1);
        fillRounded(painter, box, 10, colors::field);
        // With six digits in, no index equals the size and no box is marked.
        const bool next = hasFocus() && index == m_code.size();
        strokeRounded(painter, box, 10, next ? colors::primary : colors::outline, next ? 2 : 1);
        if (index < m_code.size())
            paintText(painter, box, m_code.mid(index, 1), digit, Qt::AlignCenter);
    }
}

SmsCodeEntry::SmsCodeEntry(SmsCodeButton::PhoneSource phone)
    : m_notice(new Text({}, styles::secondary, TextOptions{0, Qt::AlignLeft, 1.5})),
      m_destination(new Text({}, styles::secondary)),
      m_resend(new SmsCodeButton(std::move(phone), {.idle = "获取验证码", .sent = {}, .lockBeforeSending = false}))
{
    // Lets the row squeeze a long destination line instead of growing to its full width.
    m_destination->setMinimumWidth(1);
    Column{Spacing{14},
           m_notice,
           Gap{12},
           new Text("请输入验证码", styles::title),
           Row{Spacing{8}, Expanded{m_destination}, m_resend},
           Gap{6},
           Row{Stretch{}, m_boxes, Stretch{}}}
        .attachTo(this);
}

void SmsCodeEntry::setNotice(const QString& notice)
{
    m_notice->setText(notice);
}

void SmsCodeEntry::setDestination(const QString& line)
{
    m_destination->setText(line);
}

} // namespace ondrel::security
