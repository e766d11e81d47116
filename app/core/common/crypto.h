#pragma once

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace ondrel {

// The functions of OpenSSL's libcrypto that the program calls.
#define ONDREL_LIBCRYPTO_FUNCTIONS(F)                                                                                  \
    F(SHA256_Init)                                                                                                     \
    F(SHA256_Update)                                                                                                   \
    F(SHA256_Final)                                                                                                    \
    F(EVP_PKEY_new_raw_public_key)                                                                                     \
    F(EVP_PKEY_free)                                                                                                   \
    F(EVP_MD_CTX_new)                                                                                                  \
    F(EVP_MD_CTX_free)                                                                                                 \
    F(EVP_DigestVerifyInit)                                                                                            \
    F(EVP_DigestVerify)                                                                                                \
    F(EVP_aes_128_cbc)                                                                                                 \
    F(EVP_aes_192_cbc)                                                                                                 \
    F(EVP_aes_256_cbc)                                                                                                 \
    F(EVP_CIPHER_CTX_new)                                                                                              \
    F(EVP_CIPHER_CTX_free)                                                                                             \
    F(EVP_CipherInit_ex)                                                                                               \
    F(EVP_CipherUpdate)                                                                                                \
    F(EVP_CipherFinal_ex)                                                                                              \
    F(RAND_bytes)

/// OpenSSL's libcrypto, opened at its first use rather than with the program: a start without a code patch needs none
/// of it before the network, whose TLS backend loads it on the thread pool anyway. Each member is the library's
/// function of that name.
struct LibCrypto {
#define ONDREL_LIBCRYPTO_MEMBER(name) decltype(&::name) name = nullptr;
    ONDREL_LIBCRYPTO_FUNCTIONS(ONDREL_LIBCRYPTO_MEMBER)
#undef ONDREL_LIBCRYPTO_MEMBER
};

/// Null when the library or one of its functions is missing, which the debug log says once. Any thread.
const LibCrypto* libCrypto();

} // namespace ondrel
