#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace ondrel {

/// A failure whose message is fit to show to the user.
class Error : public std::exception {
public:
    explicit Error(const QString& message) : m_utf8(message.toUtf8()) {}

    QString message() const { return QString::fromUtf8(m_utf8); }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QByteArray m_utf8;
};

/// The text that a screen puts behind its own failure words.
inline QString errorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

} // namespace ondrel
