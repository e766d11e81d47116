#pragma once

#include "services/update/patch_bundle.h"

#include <QJsonObject>

#include <memory>

typedef struct evp_pkey_st EVP_PKEY;

namespace ondrel::patchtool {

/// An Ed25519 key that signs code patches.
class SigningKey {
public:
    static SigningKey generate();
    /// A private key as `openssl genpkey -algorithm ed25519` writes it; throws `Error` for anything else.
    static SigningKey fromPem(const QByteArray& pem);

    /// What ONDREL_PATCH_KEY takes: the 32 bytes of the public key in Base64.
    QByteArray publicKeyBase64() const;
    QByteArray sign(const QByteArray& message) const;

private:
    explicit SigningKey(EVP_PKEY* key);

    std::shared_ptr<EVP_PKEY> m_key;
};

/// The libraries of a build's library folder that a patch carries: libondrel.so and every module beside it.
QList<PatchBundle::Entry> librariesIn(const QString& folder);

/// The version file's entry under "patches" → track → base version, for the bundle as it is published: its "sha256" is
/// its manifest's. Throws `Error` for a malformed bundle.
QJsonObject entryFor(const QByteArray& bundle, const QString& baseVersion, int number, const QString& fileName,
                     const SigningKey& key);

} // namespace ondrel::patchtool
