/*
 * Forwards each read and write to a module's Keyring after checking for a session bus, so a
 * missing bus or module surfaces from that call and not from systemKeyring().
 */
#include "core/platform/keyring.h"

#include "core/common/error.h"
#include "core/platform/modules.h"

#include <QFileInfo>

namespace ondrel {

namespace {

bool hasSessionBus()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    // With no address set, the bus may still listen at its usual socket, such as
    // /run/user/1000/bus.
    if (address.isEmpty())
        return QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus");
    return !address.startsWith("disabled:");
}

/// Qt Keychain lives in a module of its own (modules/keyring), opened by the first call that can reach the keyring.
class SystemKeyring : public Keyring {
public:
    Task<std::optional<QByteArray>> read(QString name) override { co_return co_await opened().read(name); }
    Task<> write(QString name, QByteArray secret) override { co_await opened().write(name, secret); }

private:
    Keyring& opened()
    {
        if (!hasSessionBus())
            throw Error("no session bus");
        // A failed load throws before m_opened is set, so the next call tries again; once set, it
        // serves all later calls.
        if (!m_opened) {
            QString problem;
            const auto make = moduleEntry<Keyring*()>("ondrel_keyring", "ondrelSystemKeyring", &problem);
            if (!make)
                throw Error("钥匙串模块无法载入: " + problem);
            m_opened.reset(make());
        }
        return *m_opened;
    }

    std::unique_ptr<Keyring> m_opened;
};

} // namespace

std::unique_ptr<Keyring> systemKeyring()
{
    return std::make_unique<SystemKeyring>();
}

} // namespace ondrel
