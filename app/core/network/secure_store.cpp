#include "core/network/secure_store.h"

#include "core/common/clock.h"
#include "core/common/log.h"
#include "core/network/body_cipher.h"

#include <QFile>
#include <QMutex>
#include <QSaveFile>

namespace ondrel {

namespace {

constexpr int keySize = 32;
/// With a session to restore, the user gets the time to unlock the keyring.
constexpr auto unlockPatience = 30s;
constexpr auto firstUsePatience = 5s;

Json readJson(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? Json::parse(file.readAll()) : Json();
}

void writePrivately(const QString& path, const Json& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(content.toUtf8()) < 0 || !file.commit())
        throw Error("无法保存本地数据: " + file.errorString());
}

void overlay(QJsonObject& values, const QJsonObject& changes)
{
    for (auto change = changes.begin(); change != changes.end(); ++change)
        values.insert(change.key(), change.value());
}

} // namespace

/// Shared with the background writes, which may run in any order.
class SecureStore::Files {
public:
    explicit Files(const QString& folder) : sealed(folder + "/secure_store.enc"), plain(folder + "/secure_store.json")
    {}

    void save(quint64 revision, const QJsonObject& values, const QByteArray& key)
    {
        const QMutexLocker lock(&m_mutex);
        if (revision <= m_savedRevision)
            return;
        if (key.isEmpty()) {
            writePrivately(plain, values);
        } else {
            writePrivately(sealed, BodyCipher::seal(values, key));
            QFile::remove(plain);
        }
        m_savedRevision = revision;
    }

    const QString sealed;
    const QString plain;

private:
    QMutex m_mutex;
    quint64 m_savedRevision = 0;
};

SecureStore::SecureStore(const QString& folder, std::unique_ptr<Keyring> keyring)
    : m_keyring(std::move(keyring)), m_files(std::make_shared<Files>(folder))
{
    m_loading = load();
}

SecureStore::~SecureStore()
{
    try {
        m_files->save(m_revision, m_values, m_key);
    } catch (const Error& error) {
        debugLog("[SecureStore] %1", error.message());
    }
}

std::optional<QString> SecureStore::value(const QString& key) const
{
    return Json(m_values)[key].optText();
}

Task<> SecureStore::apply(QJsonObject changes)
{
    co_await m_loading;
    // A removal stays as a null, so that it also hides what an enciphered file out of reach still holds.
    overlay(m_values, changes);
    co_await save();
}

Task<> SecureStore::load()
{
    Task<QByteArray> key = obtainKey();
    if (key.isRunning())
        key = withTimeout(key, scaled(QFile::exists(m_files->sealed) ? unlockPatience : firstUsePatience));
    m_key = co_await orElse(key);

    if (!m_key.isEmpty())
        m_values = BodyCipher::unseal(readJson(m_files->sealed), m_key).value_or(Json()).object();
    overlay(m_values, readJson(m_files->plain).object());
    if (!m_key.isEmpty() && QFile::exists(m_files->plain))
        save();
}

Task<QByteArray> SecureStore::obtainKey()
{
    const QString name = m_files->sealed;
    auto key = co_await m_keyring->read(name);
    if (!key && QFile::exists(m_files->sealed)) {
        // The key may only be locked away. A keyring that takes a write is open, and then its answer holds.
        co_await m_keyring->write("unlock check", "-");
        key = co_await m_keyring->read(name);
    }
    if (!key || key->size() != keySize) {
        key = BodyCipher::randomBytes(keySize);
        co_await m_keyring->write(name, *key);
    }
    co_return *key;
}

Task<> SecureStore::save()
{
    return runInBackground([files = m_files, revision = ++m_revision, values = m_values, key = m_key] {
        files->save(revision, values, key);
    });
}

} // namespace ondrel
