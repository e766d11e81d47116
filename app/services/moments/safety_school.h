#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

namespace ondrel {

/// One safety article as the list shows and keeps it. Its texts are the server's, shown as plain text.
struct SafetyArticle {
    /// From a server record: the headline cleaned up and the time made friendly.
    static SafetyArticle fromRecord(const Json& record);
    /// From a kept row, whose texts are used as they were kept.
    static SafetyArticle fromJson(const Json& row);
    QJsonObject toJson() const;
    bool operator==(const SafetyArticle&) const = default;

    /// As received.
    QJsonValue id;
    QString headline;
    QString richText;
    /// Already friendly, such as "昨天 09:30"; empty when the record had none.
    QString createTime;
};

/// Drops what lies outside the Basic Multilingual Plane (most emoji), and puts "-", "[" and "]" for "·", "【" and "】".
QString sanitizeHeadline(const QString& text);

/// The service's safety articles, 10 a page, and the first page kept for each account and for the process.
namespace SafetySchool {

inline constexpr int pageSize = 10;

/// The answer itself when it is a list, else its "records" or "data"'s "records"; what is no object is dropped. A
/// success with null data gives none. Throws `Error` when there is no such list.
QList<SafetyArticle> articlesOf(const Json& answer);

/// A page from the server. A failure is toasted and thrown.
Task<QList<SafetyArticle>> fetchPage(int pageNo);

/// The first page last shown in this process; empty until one was.
QList<SafetyArticle>& lastFirstPage();

/// The rows last kept for `owner`; none when nothing readable is kept. It never fails.
Task<std::optional<QList<SafetyArticle>>> cached(QString owner);
/// Keeps a list that is not empty for a signed-in `owner`. It never fails.
Task<> remember(QString owner, QList<SafetyArticle> articles);

} // namespace SafetySchool
} // namespace ondrel
