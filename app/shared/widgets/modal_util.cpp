#include "shared/widgets/modal_util.h"

#include "shared/kit/fields.h"
#include "shared/kit/text.h"

namespace ondrel {

Column dialogLayout(const QString& title, const LayoutItem& body, const QWidgetList& buttons, Action onClose)
{
    constexpr int crossWidth = 32;
    Row heading{Padding{8, 8, 8, 0}, Gap{crossWidth},
                Expanded{Column{Gap{14}, new Text(title, styles::title, centered)}}};
    if (onClose)
        heading.add(Aligned{new IconButton("close", "关闭", std::move(onClose), 18, colors::hint), Qt::AlignTop});
    else
        heading.add(Gap{crossWidth});

    Row actions{Spacing{12}};
    for (QWidget* button : buttons)
        actions.add(Expanded{button});
    return Column{{heading, Column{Padding{24, 14, 24, 22}, Spacing{22}, body, actions}}};
}

Button* cancelButton(Action onTap, const QString& label)
{
    return new Button(label, std::move(onTap), {ButtonKind::Neutral});
}

ModalOptions ModalUtil::dialogOptions()
{
    return {.size = {340, 0}, .blur = 3};
}

Task<std::optional<bool>> ModalUtil::showConfirmDialog(QWidget* context, QString title, QString content,
                                                       QString confirmText, bool destructive)
{
    auto* dialog = new QWidget;
    const Action refuse = [dialog] { Navigator::close(dialog, false); };
    auto* confirm = new Button(confirmText, [dialog] { Navigator::close(dialog, true); });
    if (destructive)
        confirm->setButtonStyle({.kind = ButtonKind::Filled, .color = colors::danger});
    auto* body = new Text(content, styles::body.in(colors::text.faded(0.75)), centered);
    dialogLayout(title, body, {cancelButton(refuse), confirm}, refuse).attachTo(dialog);
    confirm->setFocus();

    const Json answer = (co_await showModal(context, dialog, dialogOptions())).json();
    co_return answer.isPresent() ? std::optional(answer.isTrue()) : std::nullopt;
}

Task<std::optional<QString>> ModalUtil::showInputDialog(QWidget* context, QString title, QString hintText,
                                                        int maxLength, QString initialValue, int maxLines)
{
    auto* dialog = new QWidget;
    const auto layOut = [&](auto* field) {
        const Action cancel = [dialog] { Navigator::close(dialog); };
        const Action save = [field] { Navigator::close(field, field->text().trimmed()); };
        field->setText(initialValue);
        dialogLayout(title, field, {cancelButton(cancel), new Button("保存", save)}, cancel).attachTo(dialog);
        field->setFocus();
        return save;
    };
    if (maxLines > 1) {
        layOut(new TextArea(hintText, maxLines, maxLines + 2, {.maxLength = maxLength}));
    } else {
        auto* field = new TextField(hintText, {.maxLength = maxLength});
        field->submitted.listen(field, layOut(field));
    }
    co_return (co_await showModal(context, dialog, dialogOptions())).json().optText();
}

} // namespace ondrel
