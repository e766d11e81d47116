#pragma once

#include "shared/kit/buttons.h"

namespace ondrel {

class TextArea;

/// Why the user asks to join a group that wants approval.
class GroupJoinForm : public QWidget {
public:
    GroupJoinForm(Action onCancel, std::function<void(QString reason)> onSubmit);

    /// Puts `reason` in the field, over whatever was written before: each opening of the form starts from it.
    void suggest(const QString& reason);
    /// The trimmed reason, else the plain request.
    QString reason() const;
    void setBusy(bool busy);

private:
    TextArea* m_reason;
    Button* m_submit;
};

} // namespace ondrel
