/*
 * Gathers a build's libraries for a patch and describes the packed bundle in a signed JSON entry.
 * The caller packs what librariesIn returns and passes the bundle with a SigningKey to entryFor,
 * which hashes the manifest and signs that hash together with the base version and number. OpenSSL
 * does the key work, and its failures are thrown as Error.
 */
#include "patch_maker.h"

#include "core/common/error.h"
#include "core/platform/patch_slots.h"

#include <QBuffer>
#include <QDir>

#include <openssl/evp.h>
#include <openssl/pem.h>

namespace ondrel::patchtool {

// Takes ownership of the key; copies of a SigningKey share it and the last one frees it. With a
// null key the deleter still runs, which EVP_PKEY_free accepts.
SigningKey::SigningKey(EVP_PKEY* key) : m_key(key, EVP_PKEY_free)
{
    if (!key)
        throw Error("no Ed25519 key");
}

SigningKey SigningKey::generate()
{
    EVP_PKEY* key = nullptr;
    const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
        EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), EVP_PKEY_CTX_free);
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 || EVP_PKEY_keygen(context.get(), &key) != 1)
        throw Error("an Ed25519 key could not be made");
    return SigningKey(key);
}

SigningKey SigningKey::fromPem(const QByteArray& pem)
{
    // The BIO reads the bytes of pem in place, without a copy, so pem must outlive it.
    const std::unique_ptr<BIO, decltype(&BIO_free)> input(BIO_new_mem_buf(pem.constData(), int(pem.size())), BIO_free);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(input.get(), nullptr, nullptr, nullptr);
    // A key of another type, such as RSA, has no owner yet and is freed here; the null then leads
    // to the same error as unreadable PEM.
    if (key && EVP_PKEY_get_id(key) != EVP_PKEY_ED25519) {
        EVP_PKEY_free(key);
        key = nullptr;
    }
    if (!key)
        throw Error("the key is no Ed25519 private key in PEM");
    return SigningKey(key);
}

QByteArray SigningKey::publicKeyBase64() const
{
    QByteArray raw(32, Qt::Uninitialized);
    // Goes in as the room available and comes back as the length written.
    size_t size = size_t(raw.size());
    if (EVP_PKEY_get_raw_public_key(m_key.get(), reinterpret_cast<unsigned char*>(raw.data()), &size) != 1)
        throw Error("the public key could not be read");
    return raw.left(qsizetype(size)).toBase64();
}

QByteArray SigningKey::sign(const QByteArray& message) const
{
    QByteArray signature(64, Qt::Uninitialized);
    size_t size = size_t(signature.size());
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Ed25519 does its own hashing, so no digest is named, and OpenSSL signs with it only in one
    // call over the whole message.
    if (EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, m_key.get()) != 1 ||
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size())) != 1)
        throw Error("the patch could not be signed");
    return signature;
}

QList<PatchBundle::Entry> librariesIn(const QString& folder)
{
    // An unreadable folder would list as empty and be reported as lacking libondrel.so.
    if (!QDir(folder).isReadable())
        throw Error("the folder " + folder + " cannot be read");
    QList<PatchBundle::Entry> entries;
    // Sorting by name gives the same folder the same order of entries each time.
    for (const QString& name : QDir(folder).entryList({"libondrel*.so"}, QDir::Files, QDir::Name)) {
        QFile file(folder + '/' + name);
        // The pattern above only narrows the listing; isLibraryName decides.
        if (!PatchSlots::isLibraryName(name))
            continue;
        if (!file.open(QFile::ReadOnly))
            throw Error(file.fileName() + " cannot be read");
        entries.append({name, file.readAll()});
    }
    if (std::ranges::none_of(entries, [](const auto& entry) { return entry.name == PatchSlots::libraryName; }))
        throw Error("no libondrel.so in " + folder);
    return entries;
}

QJsonObject entryFor(const QByteArray& bundle, const QString& baseVersion, int number, const QString& fileName,
                     const SigningKey& key)
{
    QBuffer file;
    // QBuffer takes new data only while it is closed, so this precedes open.
    file.setData(bundle);
    file.open(QIODevice::ReadOnly);
    const QString sha256 = QString::fromLatin1(PatchBundle::manifestHash(file));
    // For base 2.0.3 and number 5 the text is "2.0.3:5:" and the hash, so the signature fits no
    // other base or number.
    const QByteArray signedText = QString("%1:%2:%3").arg(baseVersion).arg(number).arg(sha256).toUtf8();
    return {{"number", number},
            {"fileName", fileName},
            {"size", bundle.size()},
            {"sha256", sha256},
            {"signature", QString::fromLatin1(key.sign(signedText).toBase64())}};
}

} // namespace ondrel::patchtool
