#pragma once

#include "core/common/clock.h"
#include "core/common/task.h"

#include <QPointer>

namespace ondrel {

class MessageField;

/// Keeps what was typed in a chat and not sent, so that the chat opens with it again. A send empties the field and so
/// the draft.
class ChatDraft : public QObject {
public:
    ChatDraft(QString sessionId, MessageField* field, QObject* owner);
    ~ChatDraft() override;

private:
    Task<> restore();
    void keep();

    const QString m_sessionId;
    QPointer<MessageField> m_field;
    /// The field's text as last seen, which outlives the field.
    QString m_text;
    QString m_kept;
    Timer m_quiet;
};

} // namespace ondrel
