/*
 * Builds a small form around the hidden digits of a phone number and waits for it as a modal
 * dialog. The confirm button and Enter in the field share one action, which closes the dialog with
 * the joined number.
 */
#include "shared/widgets/account/middle_4_phone_dialog.h"

#include "shared/kit/fields.h"
#include "shared/kit/text.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/toast_util.h"

#include <QLineEdit>

namespace ondrel {

Task<std::optional<QString>> Middle4PhoneDialog::show(QWidget* context, QString maskedPhone)
{
    constexpr TextStyle digits{20, colors::text, QFont::Bold, 2};
    // For "138****5678" the prefix is "138" and the suffix "5678"; typing 1234 gives
    // "13812345678".
    const QString prefix = maskedPhone.left(3), suffix = maskedPhone.mid(7);
    const auto shown = [&](const QString& part) {
        return new Text(maskedPhone.size() >= 11 ? part : QString(), digits);
    };

    auto* dialog = new QWidget;
    auto* field =
        sized(new TextField("****", {.maxLength = 4, .digitsOnly = true, .radius = 8, .style = digits}), 92, 44);
    field->editor()->setAlignment(Qt::AlignCenter);
    const Action onConfirm = [=] {
        // The field takes digits only and at most four, so this catches just an entry that is too
        // short, and the dialog stays open.
        if (field->text().size() == 4)
            Navigator::close(dialog, prefix + field->text() + suffix);
        else
            ToastUtil::show("请补充完整的手机号中间四位");
    };
    field->submitted.listen(field, onConfirm);

    const Column body{Spacing{16},
                      new Text("为了您的账号安全，请补充原手机号中间四位以获取验证码",
                               styles::body.in(colors::secondaryText), centered),
                      Row{Spacing{6}, Stretch{}, shown(prefix), field, shown(suffix), Stretch{}}};
    dialogLayout("安全验证", body,
                 {cancelButton([dialog] { Navigator::close(dialog); }),
                  new Button("获取验证码", onConfirm, {ButtonKind::Filled})})
        .attachTo(dialog);
    field->setFocus();
    // Cancel closes without a value, which comes out here as none.
    co_return (co_await showModal(context, dialog, {.size = {320, 0}})).json().optText();
}

} // namespace ondrel
