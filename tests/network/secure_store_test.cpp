#include "core/common/owned.h"
#include "core/common/process_wide.h"
#include "core/network/multi_account_manager.h"
#include "core/network/secure_store.h"
#include "network/network_fixture.h"

#include <QUuid>

namespace ondrel::test {

namespace {

enum class Mood { Open, Absent, LockedAndFindsNothing, UnlocksOnWrite, Hanging };

class FakeKeyring : public Keyring {
public:
    FakeKeyring(QHash<QString, QByteArray>& secrets, Mood mood) : m_secrets(secrets), m_mood(mood) {}

    Task<std::optional<QByteArray>> read(QString name) override
    {
        if (m_mood == Mood::Hanging)
            co_await delay(1h);
        if (m_mood == Mood::Absent)
            throw Error("absent");
        co_return m_mood == Mood::Open&& m_secrets.contains(name) ? std::optional(m_secrets[name]) : std::nullopt;
    }

    Task<> write(QString name, QByteArray secret) override
    {
        if (m_mood == Mood::UnlocksOnWrite)
            m_mood = Mood::Open;
        if (m_mood != Mood::Open)
            throw Error("locked");
        m_secrets[name] = secret;
        co_return;
    }

private:
    QHash<QString, QByteArray>& m_secrets;
    Mood m_mood;
};

class SecureStoreTest : public testing::Test {
protected:
    Owned<SecureStore> open(Mood mood)
    {
        auto store = makeOwned<SecureStore>(homeDir(), std::make_unique<FakeKeyring>(secrets, mood));
        await(store->loaded());
        return store;
    }

    QHash<QString, QByteArray> secrets;
    const QString sealed = homeDir() + "/secure_store.enc";
    const QString plain = homeDir() + "/secure_store.json";
};

bool isPrivate(const QString& path)
{
    return QFile::exists(path) && !(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(SecureStoreTest, AKeyringOutOfReachLosesNothing)
{
    setTimeScale(0.001);
    for (const Mood mood : {Mood::Absent, Mood::LockedAndFindsNothing, Mood::Hanging}) {
        SCOPED_TRACE(int(mood));
        open(Mood::Open)->apply({{"kept", "hunter2"}, {"token", "t"}, {"new", QJsonValue()}});
        const QByteArray before = readFile(sealed);
        EXPECT_FALSE(before.contains("hunter2"));

        open(mood)->apply({{"token", QJsonValue()}, {"new", "n"}});
        EXPECT_EQ(readFile(sealed), before);
        EXPECT_TRUE(isPrivate(sealed) && isPrivate(plain));

        const auto store = open(Mood::UnlocksOnWrite);
        EXPECT_EQ(store->value("kept"), "hunter2");
        EXPECT_EQ(store->value("new"), "n");
        EXPECT_EQ(store->value("token"), std::nullopt);
        WAIT_FOR(!QFile::exists(plain));
    }
}

TEST_F(SecureStoreTest, DamageOrALostKeyLeavesAnEmptyStoreThatWorks)
{
    const std::function<void()> mishaps[] = {
        [&] { writeFile(sealed, readFile(sealed).left(30)); },
        [&] { writeFile(sealed, R"({"encrypted":"AAAA"})"); },
        [&] { secrets.clear(); },
    };
    for (const auto& mishap : mishaps) {
        open(Mood::Open)->apply({{"token", "t"}});
        EXPECT_EQ(open(Mood::Open)->value("token"), "t");
        mishap();
        writeFile(plain, "\xff{");
        EXPECT_EQ(open(Mood::Open)->value("token"), std::nullopt);
    }
}

TEST_F(SecureStoreTest, AFailedWriteIsReported)
{
    SecureStore store(homeDir() + "/missing", std::make_unique<FakeKeyring>(secrets, Mood::Open));
    EXPECT_THROW(await(store.apply({{"a", "b"}})), Error);
}

TEST(SystemKeyringTest, WithoutASessionBusRefusesBeforeItsLibraryLoads)
{
    // As every test runs.
    ASSERT_TRUE(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").startsWith("disabled:"));
    const std::unique_ptr<Keyring> keyring = systemKeyring();
    EXPECT_THROW(await(keyring->read("master")), Error);
    EXPECT_THROW(await(keyring->write("master", "secret")), Error);
    EXPECT_FALSE(isMapped("libqt6keychain"));
}

TEST(SecureStorageHelperTest, KeepsTheLastOfManyWritesAcrossARestartAndApartFromOtherInstances)
{
    const QString device = await(SecureStorageHelper::getDeviceCode());
    EXPECT_EQ(QUuid(device).version(), QUuid::Random);
    for (int count = 1; count <= 30; ++count)
        SecureStorageHelper::write("count", QString::number(count));
    shutDownProcessWide();
    EXPECT_EQ(await(SecureStorageHelper::read("count")), "30");
    EXPECT_EQ(await(SecureStorageHelper::getDeviceCode()), device);

    shutDownProcessWide();
    qputenv("ONDREL_INSTANCE_ID", "2");
    EXPECT_EQ(await(SecureStorageHelper::read("count")), std::nullopt);
}

TEST(MultiAccountManagerTest, KeepsFiveInOrderAndSwitches)
{
    using namespace MultiAccountManager;
    await(SecureStorageHelper::write("saved_accounts", "[7,{"));
    for (const QString id : {"1", "2", "3", "4", "5", "6"})
        saveOrUpdateAccount({id, "token" + id, "refresh" + id});
    saveOrUpdateAccount({.userId = "3", .nickName = "三"});
    removeAccount("5");

    QStringList listed;
    for (const SavedAccount& account : await(getSavedAccounts()))
        listed.append(account.userId + account.nickName);
    EXPECT_EQ(listed, (QStringList{"6", "4", "3三", "2"}));

    EXPECT_TRUE(await(switchToAccount("3")));
    EXPECT_FALSE(await(switchToAccount("1")));
    EXPECT_EQ(SecureStorageHelper::tokenNow(), "token3");
    EXPECT_EQ(SecureStorageHelper::refreshTokenNow(), "refresh3");
    EXPECT_EQ(SecureStorageHelper::readNow("active_user_id"), "3");
}

} // namespace

} // namespace ondrel::test
