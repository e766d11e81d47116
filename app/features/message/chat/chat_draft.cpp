#include "features/message/chat/chat_draft.h"

#include "features/message/input/message_field.h"
#include "services/message/session_service.h"

namespace ondrel {

namespace {

/// Typing writes the store only once it pauses.
constexpr auto pause = 600ms;

} // namespace

ChatDraft::ChatDraft(QString sessionId, MessageField* field, QObject* owner)
    : QObject(owner), m_sessionId(std::move(sessionId)), m_field(field), m_quiet([this] { keep(); })
{
    connect(field, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_field)
            return;
        m_text = m_field->text();
        SessionService::instance().noteDraft(m_sessionId, m_text);
        m_quiet.once(pause);
    });
    restore();
}

ChatDraft::~ChatDraft()
{
    // The chat may close within the pause.
    keep();
}

Task<> ChatDraft::restore()
{
    const QString draft = co_await orElse(SessionService::instance().draftOf(m_sessionId));
    m_kept = draft;
    // Whatever was typed meanwhile goes first.
    if (m_field && m_field->text().isEmpty() && !draft.isEmpty())
        m_field->setText(draft);
}

void ChatDraft::keep()
{
    m_quiet.stop();
    if (m_text == m_kept)
        return;
    m_kept = m_text;
    SessionService::instance().keepDraft(m_sessionId, m_text);
}

} // namespace ondrel
