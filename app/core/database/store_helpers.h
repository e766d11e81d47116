#pragma once

#include "core/common/error.h"
#include "core/common/log.h"
#include "core/database/db.h"

// Small rules that several families of operations share.

namespace ondrel::sql {

/// A group that the server lists without a type is stored with type 1, so the id has a say as well.
inline const std::string oneToOneSession = "(sessions.type = 1 AND sessions.session_id NOT GLOB 'group_*')";

/// The value for LIMIT, where anything below 1 means all.
inline int limitOrAll(int limit)
{
    return limit > 0 ? limit : -1;
}

} // namespace ondrel::sql

namespace ondrel::store {

/// The text of the notice that a friendship has ended.
inline constexpr char friendshipEndedText[] = "好友关系已解除";

inline QString filledOr(const QString& text, const QString& fallback)
{
    return text.isEmpty() ? fallback : text;
}

/// Whether one of the texts holds the keyword, in any case. SQLite's own LIKE knows only the case of ASCII.
inline bool anyContains(std::initializer_list<QStringView> texts, const QString& keyword)
{
    return std::ranges::any_of(texts, [&](QStringView text) { return text.contains(keyword, Qt::CaseInsensitive); });
}

/// For upkeep whose failure must not fail the job that it is part of.
inline void logFailureOf(const char* operation, Db& db, const std::function<void()>& body)
{
    db.attempt(QString("AppDatabase.%1 ERROR").arg(operation), body);
}

} // namespace ondrel::store
