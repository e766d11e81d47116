#pragma once

#include "core/common/json.h"

/// AES-CBC with PKCS7 padding. The wire form is provisional: see docs/protocol.md.
namespace ondrel::BodyCipher {

QByteArray randomBytes(int count);

/// The IV followed by the ciphertext. Throws `Error` unless the key has 16, 24 or 32 bytes.
QByteArray encrypt(const QByteArray& plain, const QByteArray& key, const QByteArray& iv = randomBytes(16));
std::optional<QByteArray> decrypt(const QByteArray& ivAndCiphertext, const QByteArray& key);

/// {"encrypted": Base64 of `encrypt`}
QJsonObject seal(const Json& value, const QByteArray& key);
bool isSealed(const Json& value);
/// What a sealed value holds, or none when it cannot be deciphered. Any other value is given as it is.
std::optional<Json> unseal(const Json& value, const QByteArray& key);
/// Unseals an envelope or a frame, which may be sealed as a whole or in its "data".
std::optional<Json> unsealMessage(const Json& message, const QByteArray& key);

} // namespace ondrel::BodyCipher
