#pragma once

#include "core/common/task.h"
#include "core/platform/keyring.h"

#include <QJsonObject>

namespace ondrel {

/// The map behind `SecureStorageHelper`. It is kept in a file enciphered with a random key that the keyring holds.
///
/// While no keyring answers, the enciphered file is left alone and changes go to a plain file that only the user can
/// read. The next start with a keyring folds them into the enciphered one.
class SecureStore : public QObject {
public:
    SecureStore(const QString& folder, std::unique_ptr<Keyring> keyring);
    ~SecureStore() override;

    const Task<>& loaded() const { return m_loading; }
    std::optional<QString> value(const QString& key) const;
    /// Applies all changes in one write, once loaded. A null removes its key.
    Task<> apply(QJsonObject changes);

private:
    class Files;

    Task<> load();
    Task<QByteArray> obtainKey();
    Task<> save();

    std::unique_ptr<Keyring> m_keyring;
    std::shared_ptr<Files> m_files;
    QByteArray m_key;
    QJsonObject m_values;
    quint64 m_revision = 0;
    Task<> m_loading;
};

} // namespace ondrel
