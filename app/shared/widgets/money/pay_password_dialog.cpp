#include "shared/widgets/money/pay_password_dialog.h"

#include "services/account/account_providers.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/router.h"
#include "shared/theme/palette.h"
#include "shared/widgets/modal_util.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ondrel {

namespace {

constexpr int digitCount = 6;
constexpr int keyHeight = 44;
constexpr int keyGap = 6;

/// A key of the keypad. The second click of a double click whose first one it never saw, the one that opened the
/// sheet, is no tap.
class DigitKey : public Pressable {
public:
    DigitKey(const QString& name, Action onTap, const Flex& content) : Pressable(name, std::move(onTap), content, 6) {}

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        m_pressed = true;
        Pressable::mousePressEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (m_pressed)
            Pressable::mouseDoubleClickEvent(event);
        else
            event->ignore();
    }

private:
    bool m_pressed = false;
};

} // namespace

PayPasswordDialog::PayPasswordDialog(const QString& amountText)
    : m_completed([this] { Navigator::close(this, m_password.get()); })
{
    auto* cross = new IconButton("close", "关闭", [this] { Navigator::close(this); }, 22);
    Column{
        Row{Padding{10}, cross, Expanded{new Text("请输入支付密码", styles::subtitle, centered)}, Gap{cross->width()}},
        divider(),
        Column{Padding{36, 20, 36, 24}, Spacing{16}, new Text(amountText, TextStyle{28}.bold(), centered),
               passwordBox()},
        keypad()}
        .attachTo(this);
    setFocus();
}

Task<std::optional<QString>> PayPasswordDialog::show(QWidget* context, QString amountText)
{
    const Payload digits =
        co_await showModal(context, new PayPasswordDialog(amountText), {.placement = Placement::BottomSheet});
    co_return digits.json().optText();
}

QWidget* PayPasswordDialog::passwordBox()
{
    Row cells;
    for (int index = 0; index < digitCount; ++index) {
        auto* dot = sized(new Surface({colors::none, 5}), 10, 10);
        m_password.watch(dot, [dot, index](const QString& typed) {
            dot->setSurfaceStyle({index < typed.size() ? colors::text : colors::none, 5});
        });
        if (index > 0)
            cells.add(divider(Qt::Vertical, 0, colors::outline));
        cells.add(Expanded{Centered{dot}});
    }
    return sized(new Surface({colors::none, 8, colors::outline}, cells), -1, keyHeight);
}

QWidget* PayPasswordDialog::keypad()
{
    using palette::payPasswordDialog::face;
    const auto key = [this](QChar sign) -> QWidget* {
        if (sign == u' ')
            return new QWidget;
        if (sign == u'<')
            return new Pressable("退格", [this] { onBackspace(); }, Row{Centered{new Icon("backspace")}}, 6);
        auto* label = new Text(sign, {20, colors::text, QFont::DemiBold}, centered);
        return new Surface({face, 6}, Row{new DigitKey(sign, [this, sign] { onKeyTap(sign); }, Row{label})});
    };
    Column rows{Padding{keyGap, keyGap, keyGap, 8}, Spacing{keyGap}};
    for (const QString& signs : QStringList{"123", "456", "789", " 0<"}) {
        Row row{Spacing{keyGap}};
        for (const QChar sign : signs)
            row.add(Expanded{sized(key(sign), -1, keyHeight)});
        rows.add(row);
    }
    return new Surface({colors::page}, rows);
}

void PayPasswordDialog::onKeyTap(QChar digit)
{
    if (m_password->size() == digitCount)
        return;
    m_password.set(m_password.get() + digit);
    if (m_password->size() == digitCount)
        m_completed.once(150ms);
}

void PayPasswordDialog::onBackspace()
{
    if (m_password->size() < digitCount)
        m_password.update([](QString& typed) { typed.chop(1); });
}

void PayPasswordDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9)
        onKeyTap(QChar(event->key()));
    else if (event->key() == Qt::Key_Backspace)
        onBackspace();
    else
        event->ignore();
}

void showSetPayPasswordPrompt(QWidget* context)
{
    auto* dialog = new QWidget;
    const Action close = [dialog] { Navigator::close(dialog); };
    const Action goOn = [close] {
        close();
        routerProvider().push("/set_pay_password");
    };
    auto* message = new Text("为了您的资金安全，使用余额支付前请先设置6位数字支付密码。", styles::body, centered);
    dialogLayout("未设置支付密码", message,
                 {new Button("稍后再说", close, {.kind = ButtonKind::Plain, .color = colors::secondaryText}),
                  new Button("去设置", goOn, {.kind = ButtonKind::Filled, .color = colors::brand})})
        .attachTo(dialog);
    showModal(context, dialog, {.size = {320, 0}});
}

bool hasPayPassword(const Json& profile)
{
    const QJsonValue value = profile["hasPayPassword"].value();
    return value == QJsonValue(true) || value == QJsonValue(1) || value == QJsonValue("true");
}

Task<std::optional<QString>> askPayPassword(QWidget* context, QString amountText)
{
    if (!hasPayPassword(rawUserProfileProvider().get())) {
        showSetPayPasswordPrompt(context);
        co_return std::nullopt;
    }
    std::optional<QString> digits = co_await PayPasswordDialog::show(context, std::move(amountText));
    if (!digits || digits->size() != digitCount)
        co_return std::nullopt;
    co_return digits;
}

} // namespace ondrel
