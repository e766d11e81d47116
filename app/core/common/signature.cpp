/*
 * Checks a signature with the OpenSSL functions that `libCrypto` hands out; whatever fails on the
 * way, the answer is false.
 */
#include "core/common/signature.h"

#include "core/common/crypto.h"

#include <memory>

namespace ondrel {

bool verifyEd25519(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature)
{
    const LibCrypto* crypto = libCrypto();
    if (crypto == nullptr)
        return false;
    const auto* raw = reinterpret_cast<const unsigned char*>(publicKey.constData());
    // OpenSSL gives null for a key of the wrong length. The smart pointers free the key and the
    // context on every return.
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        crypto->EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw, size_t(publicKey.size())),
        crypto->EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(crypto->EVP_MD_CTX_new(),
                                                                          crypto->EVP_MD_CTX_free);
    // The digest must be null, because Ed25519 does its own hashing.
    if (!key || !context || signature.size() != 64 ||
        crypto->EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // The result may be negative on an error, so only exactly 1 counts as valid.
    return crypto->EVP_DigestVerify(
               context.get(), reinterpret_cast<const unsigned char*>(signature.constData()), size_t(signature.size()),
               reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size())) == 1;
}

} // namespace ondrel
