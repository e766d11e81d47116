#pragma once

#include "core/database/entities.h"

#include <QList>
#include <QStringList>

namespace ondrel {

/// A setting shown ahead of the server. While changes of it travel it shows the newest one asked for; once none is
/// left, the value last taken. So a refusal puts back only its own setting, and only when no later change of it is
/// still on its way.
template <class T>
class PendingSetting {
public:
    explicit PendingSetting(T taken = {}) : m_taken(taken), m_asked(taken) {}

    T shown() const { return m_travelling > 0 ? m_asked : m_taken; }

    /// What the own profile says now.
    void load(T taken) { m_taken = taken; }
    void ask(T value)
    {
        ++m_travelling;
        m_asked = value;
    }
    /// The server took `value`, one of those asked for.
    void taken(T value)
    {
        m_taken = value;
        --m_travelling;
    }
    void refused() { --m_travelling; }

private:
    T m_taken;
    T m_asked;
    int m_travelling = 0;
};

/// Who finds the user by search: 3 by id and phone number, 1 by id, 2 by phone number, 0 nobody.
int searchAllowTypeOf(bool byId, bool byPhone);
bool findsById(int searchAllowType);
bool findsByPhone(int searchAllowType);

/// How far back friends see the moments, by `posterVisibleRange`.
const QStringList& momentsRangeLabels();
/// "全部" for a value without a label.
QString momentsRangeLabel(int range);

/// The friends of a moments list whose shown name or id holds `query` as it is written; all for an empty one.
QList<FriendEntity> momentsListMatches(const QList<FriendEntity>& rows, const QString& query);

} // namespace ondrel
