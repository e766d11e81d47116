#pragma once

#include "shared/kit/fields.h"

namespace ondrel {

/// The comment bar under a feed or a moment: one line of input and "发送". The host checks the text, clears it and
/// hides the bar; the button is always enabled.
class MomentCommentBox : public QWidget {
public:
    explicit MomentCommentBox(std::function<void()> onSubmit);

    /// "回复 name..." for a reply, "评论..." otherwise; takes the focus.
    void open(const QString& replyToNickName);
    QString text() const { return m_field->text(); }
    void clear() { m_field->setText({}); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TextField* m_field;
};

} // namespace ondrel
