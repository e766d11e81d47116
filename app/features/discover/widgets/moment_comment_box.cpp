/*
 * Lays out the input and its button in one row, and paints the bar's background itself. `open` may
 * be called again for another target: it changes the hint and keeps whatever text was typed.
 */
#include "features/discover/widgets/moment_comment_box.h"

#include "shared/kit/buttons.h"
#include "shared/kit/layout.h"
#include "shared/kit/paint.h"

#include <QLineEdit>

namespace ondrel {

MomentCommentBox::MomentCommentBox(std::function<void()> onSubmit)
    : m_field(new TextField("评论...", {.height = 38, .radius = 19}))
{
    // Only the button sends, and the text has no length limit of its own.
    auto* send = new Button("发送", std::move(onSubmit), {.height = 36, .radius = 18});
    Row{Padding{12, 8, 12, 8}, Spacing{10}, Expanded{m_field}, send}.attachTo(this);
}

void MomentCommentBox::open(const QString& replyToNickName)
{
    m_field->setHint(replyToNickName.isEmpty() ? "评论..." : "回复 " + replyToNickName + "...");
    show();
    raise();
    m_field->editor()->setFocus();
}

void MomentCommentBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), colors::card.get());
    // Painted after the fill, which would otherwise cover this one-pixel line along the top edge.
    painter.fillRect(QRect(0, 0, width(), 1), colors::divider.get());
}

} // namespace ondrel
