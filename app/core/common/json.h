#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <optional>

namespace ondrel {

/// A JSON value read leniently: no reader fails, whatever the server or a peer has sent.
///     const QString name = user.first("nickName", "nickname").text("用户");
class Json {
public:
    Json() = default;
    Json(QJsonValue value) : m_value(std::move(value)) {}
    Json(const QJsonObject& object) : m_value(object) {}
    Json(const QJsonArray& array) : m_value(array) {}

    /// Absent when the text is no JSON.
    static Json parse(const QByteArray& utf8);
    static Json parse(const QString& text);
    static Json parse(const char* utf8) { return parse(QByteArray(utf8)); }

    /// Neither missing nor null.
    bool isPresent() const { return !m_value.isNull() && !m_value.isUndefined(); }
    bool isObject() const { return m_value.isObject(); }
    bool isArray() const { return m_value.isArray(); }
    bool isText() const { return m_value.isString(); }
    bool isNumber() const { return m_value.isDouble(); }
    /// Exactly the boolean, for the places that must not take 1 or "true" for it.
    bool isTrue() const { return m_value.toBool(false); }
    bool isFalse() const { return !m_value.toBool(true); }
    /// Whether the key is there, even with a null.
    bool contains(const char* key) const;

    Json operator[](const char* key) const;
    Json operator[](const QString& key) const;

    /// This value when it is present, else `other`.
    Json orElse(const Json& other) const { return isPresent() ? *this : other; }

    /// The value of the first key that is present.
    template <class... Keys>
    Json first(const Keys&... keys) const
    {
        Json found;
        (... || (found = (*this)[keys]).isPresent());
        return found;
    }

    /// The value of the first key that is present and no empty text.
    template <class... Keys>
    Json firstFilled(const Keys&... keys) const
    {
        Json found;
        return (... || (found = (*this)[keys]).isFilled()) ? found : Json();
    }

    /// The text form of any present value: 7 gives "7", an object its compact JSON.
    std::optional<QString> optText() const;
    QString text(const QString& fallback = {}) const { return optText().value_or(fallback); }

    /// A number without its fraction, or a text that is a decimal integer.
    std::optional<qint64> optInteger() const;
    qint64 integer(qint64 fallback = 0) const { return optInteger().value_or(fallback); }

    /// A number, or a text that is a finite one.
    std::optional<double> optNumber() const;
    double number(double fallback = 0) const { return optNumber().value_or(fallback); }

    /// By the rule of `parseBool`.
    bool flag(bool fallback = false) const;

    /// Epoch milliseconds from a number, a numeric text or a date text. Numbers from 1 to 99999999999 are seconds;
    /// none is further from 1970 than 99999999999 seconds.
    std::optional<qint64> optTime() const;
    qint64 time(qint64 fallback = 0) const { return optTime().value_or(fallback); }

    /// What a text holds as JSON; any other value as it is.
    Json decoded() const { return isText() ? parse(m_value.toString()) : *this; }

    QJsonObject object() const { return m_value.toObject(); }
    QJsonArray array() const { return m_value.toArray(); }
    /// The elements of an array; none for anything else.
    QList<Json> items() const;
    const QJsonValue& value() const { return m_value; }

    /// Compact JSON text.
    QByteArray toUtf8() const;
    QString encode() const { return QString::fromUtf8(toUtf8()); }

    bool operator==(const Json& other) const { return m_value == other.m_value; }

private:
    bool isFilled() const { return isPresent() && !(isText() && m_value.toString().isEmpty()); }

    QJsonValue m_value;
};

/// The server's booleans: true, a number other than 0, or "true" or "1" in any case.
inline bool parseBool(const Json& value, bool defaultValue = false)
{
    return value.flag(defaultValue);
}

std::optional<qint64> parseInteger(QStringView text);

/// An ISO date with an optional time, after "T" or a space; local time unless it names a zone.
std::optional<qint64> parseDateText(const QString& text);

/// An id as the server wants it: an integer when it parses, else the text.
QJsonValue idValue(const QString& id);

} // namespace ondrel
