/*
 * Shows one text field filled with the current remark, and runs the same `finish` from the bar's
 * button and from the field's submit signal. An accepted remark closes the page and is handed back
 * as its result, while a refused one leaves the page open with the text in place.
 */
#include "features/contacts/edit_remark_page.h"

#include "features/contacts/friend_rules.h"
#include "shared/kit/fields.h"
#include "shared/kit/surface.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

EditRemarkPage::EditRemarkPage(const QString& remark)
    : m_field(new TextField("请输入备注", {.maxCharacters = remarkLimit, .fill = colors::none}))
{
    auto* bar = new CustomAppBar("备注");
    bar->addAction(new Button("完成", [this] { finish(); }, {.height = 32, .textSize = 14}));
    setAppBar(bar);
    setBody(Column{Padding{16, 12}, new Surface(cardStyle, Row{Padding{16, 4}, m_field}), Stretch{}});
    m_field->setText(remark);
    m_field->submitted.listen(this, [this] { finish(); });
    m_field->setFocus();
}

void EditRemarkPage::finish()
{
    if (const auto remark = acceptedRemark(m_field->text()))
        ResponsiveUtil::pop(this, *remark);
    else
        ToastUtil::show(QString("备注长度不能超过%1个字符").arg(remarkLimit));
}

} // namespace ondrel
