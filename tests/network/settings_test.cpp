#include "core/network/app_env.h"
#include "core/network/body_cipher.h"
#include "support/devserver.h"
#include "support/test.h"

namespace ondrel::test {

namespace {

TEST(AppEnvTest, NamesEachBadSettingWithoutItsValue)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ONDREL_API_URL", " "},
        {"ONDREL_API_URL", "https://a.test,b.test"},
        {"ONDREL_API_URL", "https://user:word@a.test"},
        {"ONDREL_WS_URL", "https://a.test"},
        {"ONDREL_BODY_KEY", "00112233"},
        {"ONDREL_BODY_KEY", "zz112233445566778899aabbccddeeff"},
        {"ONDREL_DOWNLOAD_URL", "file:///tmp"},
        {"ONDREL_CDN_HOST", "https://a.test"},
        {"ONDREL_PLACEHOLDER_AVATAR_URL", "file:///tmp/face.png"},
    };
    startDevserver(Seed::Nothing);
    for (const auto& [name, value] : cases) {
        EXPECT_EQ(AppEnv::problems(), QStringList());
        const QByteArray good = qgetenv(name);
        qputenv(name, value);
        ASSERT_EQ(AppEnv::problems().size(), 1) << value;
        EXPECT_TRUE(AppEnv::problems().first().contains(name));
        EXPECT_TRUE(strlen(value) == 1 || !AppEnv::problems().first().contains(value));
        qputenv(name, good);
    }
}

TEST(BodyCipherTest, MatchesThePublishedVectorAndNeverRepeatsItself)
{
    // NIST SP 800-38A, F.2.1, the first two blocks. The padding adds a third.
    const QByteArray key = QByteArray::fromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const QByteArray iv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    const QByteArray plain = QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    const QByteArray output = BodyCipher::encrypt(plain, key, iv);

    EXPECT_EQ(output.chopped(16).toHex(),
              iv.toHex() + "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2");
    EXPECT_EQ(BodyCipher::decrypt(output, key), plain);
    EXPECT_EQ(BodyCipher::decrypt(output.chopped(1), key), std::nullopt);
    EXPECT_NE(BodyCipher::encrypt(plain, key), BodyCipher::encrypt(plain, key));
    EXPECT_THROW(BodyCipher::encrypt(plain, {}), Error);
}

} // namespace

} // namespace ondrel::test
