#include "core/platform/keyring.h"

#include <QFileInfo>

#include <qt6keychain/keychain.h>

namespace ondrel {

namespace {

constexpr char service[] = "com.ondrel.chat";

bool hasSessionBus()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty())
        return QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus");
    return !address.startsWith("disabled:");
}

/// The job deletes itself; `outcome` reads it first.
template <class T, class Job, class Outcome>
Task<T> run(std::unique_ptr<Job> job, const QString& name, Outcome outcome)
{
    if (!hasSessionBus())
        throw Error("no session bus");
    const Completer<T> completer;
    Job* running = job.release();
    running->setKey(name);
    QObject::connect(running, &QKeychain::Job::finished, running,
                     [=] { completer.completeWith([&] { return outcome(*running); }); });
    running->start();
    return completer.task();
}

void throwIfFailed(const QKeychain::Job& job)
{
    if (job.error() != QKeychain::NoError)
        throw Error(job.errorString());
}

class SystemKeyring : public Keyring {
    using Secret = std::optional<QByteArray>;

    Task<Secret> read(QString name) override
    {
        co_return co_await run<Secret>(std::make_unique<QKeychain::ReadPasswordJob>(service), name,
                                       [](const QKeychain::ReadPasswordJob& job) -> Secret {
                                           if (job.error() == QKeychain::EntryNotFound)
                                               return std::nullopt;
                                           throwIfFailed(job);
                                           return QByteArray::fromHex(job.textData().toLatin1());
                                       });
    }

    Task<> write(QString name, QByteArray secret) override
    {
        auto job = std::make_unique<QKeychain::WritePasswordJob>(service);
        job->setTextData(QString::fromLatin1(secret.toHex()));
        co_await run<void>(std::move(job), name, throwIfFailed);
    }
};

} // namespace

std::unique_ptr<Keyring> systemKeyring()
{
    return std::make_unique<SystemKeyring>();
}

} // namespace ondrel
