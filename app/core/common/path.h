#pragma once

#include "core/common/json.h"

namespace ondrel {

/// The path and query of a request or a route. It starts from a literal and encodes whatever is added, so an id from a
/// message or a QR code cannot change where it leads:
///     Path("/user/find").segment(id).with("source", 2)
class Path {
public:
    /// The literal may hold a query of its own.
    Path(const char* literal);

    /// Reads back what `toString` wrote. Not for texts put together by hand.
    static Path parse(const QString& text);

    [[nodiscard]] Path segment(const QString& value) const;
    [[nodiscard]] Path segment(qint64 value) const { return segment(QString::number(value)); }

    /// Adds a query key with the text form of a text, number or flag. A null is left out; an array repeats the key.
    [[nodiscard]] Path with(const QString& key, const QJsonValue& value) const;
    [[nodiscard]] Path with(const QJsonObject& query) const;

    /// False after a segment that is empty, "." or "..": no encoding makes those safe.
    bool isValid() const { return m_valid; }
    /// Encoded, without the query.
    const QString& path() const { return m_path; }
    /// The decoded query as an object of texts.
    Json query() const;
    QString toString() const;

    bool operator==(const Path&) const = default;

private:
    Path() = default;

    QString m_path;
    QList<std::pair<QString, QString>> m_query;
    bool m_valid = true;
};

} // namespace ondrel
