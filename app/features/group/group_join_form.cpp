/*
 * Collects the reason for joining a group and hands it to the caller's callback. The form sends
 * nothing itself, so its owner runs the request and shows progress through setBusy.
 */
#include "features/group/group_join_form.h"

#include "shared/kit/fields.h"
#include "shared/kit/text.h"

namespace ondrel {

GroupJoinForm::GroupJoinForm(Action onCancel, std::function<void(QString reason)> onSubmit)
    : m_reason(new TextArea("请输入申请理由", 3, 3)),
      m_submit(new Button("提交申请", [this, onSubmit = std::move(onSubmit)] { onSubmit(reason()); }, {.height = 44}))
{
    auto* cancel = new Button("取消", std::move(onCancel), {.kind = ButtonKind::Neutral, .height = 44});
    Column{Spacing{12}, new Text("加群验证消息", styles::subtitle), m_reason,
           Row{Spacing{12}, Expanded{cancel}, Expanded{m_submit}}}
        .attachTo(this);
}

void GroupJoinForm::suggest(const QString& reason)
{
    m_reason->setText(reason);
}

QString GroupJoinForm::reason() const
{
    // A text of blanks counts as empty and gives the default, so the callback gets a filled
    // reason; "  hi " arrives as "hi".
    const QString typed = m_reason->text().trimmed();
    return typed.isEmpty() ? QString("申请加入群聊") : typed;
}

void GroupJoinForm::setBusy(bool busy)
{
    // Only the submit button changes; cancelling and typing are left as they were.
    m_submit->setBusy(busy);
}

} // namespace ondrel
