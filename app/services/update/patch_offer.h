#pragma once

#include "core/common/json.h"

namespace ondrel {

/// The newest code patch that a version file names for this installed version on one release track:
/// `"patches": {"<track>": {"<base version>": {"number", "fileName", "size", "sha256", "signature"}}}`.
struct PatchOffer {
    /// Beta users take the beta track's patch when it is the newer.
    static std::optional<PatchOffer> of(const Json& versionFile, bool beta);

    /// What the Ed25519 signature covers: "<base version>:<number>:<sha256>".
    QByteArray signedText() const;
    /// Empty when the number, name, size and hash are usable and the signature verifies against `publicKey`.
    QString problemWith(const QByteArray& publicKey) const;

    QString baseVersion;
    int number = 0;
    QString fileName;
    qint64 size = 0;
    QString sha256;
    QByteArray signature;
};

} // namespace ondrel
