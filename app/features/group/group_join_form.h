#pragma once

#include "shared/kit/buttons.h"

namespace ondrel {

class TextArea;

/// Why the user asks to join a group that wants approval. The reason stays while the form is hidden.
class GroupJoinForm : public QWidget {
public:
    GroupJoinForm(Action onCancel, std::function<void(QString reason)> onSubmit);

    /// Fills the reason when the user has not written one yet.
    void suggest(const QString& reason);
    /// The trimmed reason, else the plain request.
    QString reason() const;
    void setBusy(bool busy);

private:
    TextArea* m_reason;
    Button* m_submit;
    bool m_suggested = false;
};

} // namespace ondrel
