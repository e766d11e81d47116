/*
 * Enciphers and deciphers JSON values through the AES-CBC functions of the library that
 * `libCrypto` gives. Both directions share one helper, which reports failure as an empty optional:
 * `encrypt` turns that into an `Error`, while `decrypt` hands it on to `unseal` and
 * `unsealMessage`. The IV travels in front of the ciphertext, so the receiver needs only the key.
 */
#include "core/network/body_cipher.h"

#include "core/common/crypto.h"
#include "core/common/error.h"

namespace ondrel::BodyCipher {

namespace {

constexpr int blockSize = 16;
constexpr char sealedKey[] = "encrypted";

// EVP_CipherInit_ex takes the value as its flag, 0 to decrypt and 1 to encrypt, so the order must
// stay.
enum class Direction { Decrypt, Encrypt };

const uchar* in(QByteArrayView bytes)
{
    return reinterpret_cast<const uchar*>(bytes.data());
}

uchar* out(QByteArray& bytes)
{
    return reinterpret_cast<uchar*>(bytes.data());
}

// The key's length in bytes picks the AES variant. Null for other lengths makes `run` fail before
// the library reads the key.
const EVP_CIPHER* cipherFor(const LibCrypto& crypto, const QByteArray& key)
{
    switch (key.size()) {
    case 16: return crypto.EVP_aes_128_cbc();
    case 24: return crypto.EVP_aes_192_cbc();
    case 32: return crypto.EVP_aes_256_cbc();
    default: return nullptr;
    }
}

std::optional<QByteArray> run(Direction direction, QByteArrayView input, const QByteArray& key, QByteArrayView iv)
{
    const LibCrypto* crypto = libCrypto();
    if (crypto == nullptr)
        return std::nullopt;
    const EVP_CIPHER* cipher = cipherFor(*crypto, key);
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(crypto->EVP_CIPHER_CTX_new(),
                                                                                  crypto->EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes when enciphering, so one spare block is enough: 16 bytes of input
    // become 32. The surplus is cut off below.
    QByteArray output(input.size() + blockSize, Qt::Uninitialized);
    int written = 0;
    int tail = 0;
    if (!cipher || !context || iv.size() != blockSize ||
        !crypto->EVP_CipherInit_ex(context.get(), cipher, nullptr, in(key), in(iv), int(direction)) ||
        !crypto->EVP_CipherUpdate(context.get(), out(output), &written, in(input), int(input.size())) ||
        !crypto->EVP_CipherFinal_ex(context.get(), out(output) + written, &tail))
        return std::nullopt;
    output.truncate(written + tail);
    return output;
}

} // namespace

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    const LibCrypto* crypto = libCrypto();
    if (crypto == nullptr || crypto->RAND_bytes(out(bytes), count) != 1)
        throw Error("无法生成随机数");
    return bytes;
}

QByteArray encrypt(const QByteArray& plain, const QByteArray& key, const QByteArray& iv)
{
    if (const auto ciphertext = run(Direction::Encrypt, plain, key, iv))
        return iv + *ciphertext;
    throw Error("数据加密失败");
}

std::optional<QByteArray> decrypt(const QByteArray& ivAndCiphertext, const QByteArray& key)
{
    const QByteArrayView bytes(ivAndCiphertext);
    // The least is 16 bytes of IV and one block of ciphertext, since padding makes a block even of
    // empty text.
    if (bytes.size() < 2 * blockSize)
        return std::nullopt;
    return run(Direction::Decrypt, bytes.sliced(blockSize), key, bytes.first(blockSize));
}

QJsonObject seal(const Json& value, const QByteArray& key)
{
    return {{sealedKey, QString::fromLatin1(encrypt(value.toUtf8(), key).toBase64())}};
}

bool isSealed(const Json& value)
{
    // An object with a second member beside the key counts as plain content.
    return value[sealedKey].isText() && value.object().size() == 1;
}

std::optional<Json> unseal(const Json& value, const QByteArray& key)
{
    if (!isSealed(value))
        return value;
    const auto plain = decrypt(QByteArray::fromBase64(value[sealedKey].text().toLatin1()), key);
    if (!plain)
        return std::nullopt;
    const Json content = Json::parse(*plain);
    // Plaintext that parses to nothing is a failure, except the literal null, which is a value of
    // its own.
    return content.isPresent() || *plain == "null" ? std::optional(content) : std::nullopt;
}

// The layers come off from the outside in, so a message sealed as a whole may hold a sealed "data"
// too. If either fails, the result is none, not a half-deciphered message.
std::optional<Json> unsealMessage(const Json& message, const QByteArray& key)
{
    const auto whole = unseal(message, key);
    if (!whole || !isSealed((*whole)["data"]))
        return whole;
    const auto data = unseal((*whole)["data"], key);
    if (!data)
        return std::nullopt;
    QJsonObject object = whole->object();
    object["data"] = data->value();
    return object;
}

} // namespace ondrel::BodyCipher
