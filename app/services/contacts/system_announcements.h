#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

namespace ondrel {

/// One of the service's announcements as a card shows it. Its texts are the server's, shown as they came.
struct Announcement {
    static Announcement fromJson(const Json& record);

    /// "公告" when the record has none.
    QString title;
    /// Empty when absent; never reformatted.
    QString time;
    QString text;

    bool operator==(const Announcement&) const = default;
};

/// The first page of the service's announcements, and the copy of it kept for the account.
namespace SystemAnnouncements {

inline constexpr int pageSize = 20;

/// The records of an answer: the array itself, or the one under "records", "data"'s "records" or "data". What is no
/// object is dropped, and any other answer gives none.
QJsonArray recordsOf(const Json& answer);

/// The first page from the server, which is kept for `owner`. A failure is toasted and thrown.
Task<QJsonArray> fetch(QString owner);

/// The records last kept for `owner`; none when nothing readable is kept. It never fails.
Task<std::optional<QJsonArray>> cached(QString owner);
/// Keeps a list that is not empty for a signed-in `owner`. It never fails.
Task<> remember(QString owner, QJsonArray records);

} // namespace SystemAnnouncements
} // namespace ondrel
