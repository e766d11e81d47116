#pragma once

#include <QByteArray>

namespace ondrel {

/// Whether `signature` is the Ed25519 signature of `message` by the 32-byte `publicKey`. False for anything malformed.
bool verifyEd25519(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature);

} // namespace ondrel
