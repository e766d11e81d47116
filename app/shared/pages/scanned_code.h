#pragma once

#include <QString>

namespace ondrel {

/// What the text of a QR code asks for.
struct ScannedCode {
    enum class Kind { User, Group, Login, Link };

    /// Never fails: a text that names nothing else and is no link is taken for a login code.
    static ScannedCode parse(const QString& scannedText);

    Kind kind = Kind::Login;
    /// The user's id, the group's id, the login code or the link. It is a stranger's input.
    QString value;

    bool operator==(const ScannedCode&) const = default;
};

} // namespace ondrel
