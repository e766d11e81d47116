// The keyring behind core/platform/keyring.h, reached through Qt Keychain.

#include "core/common/error.h"
#include "core/platform/keyring.h"

#include <qt6keychain/keychain.h>

namespace ondrel {
namespace {

// Reads and writes must use the same name: under another one, secrets saved earlier would not be
// found.
constexpr char service[] = "com.ondrel.chat";

/// The job deletes itself; `outcome` reads it first.
template <class T, class Job, class Outcome>
Task<T> run(std::unique_ptr<Job> job, const QString& name, Outcome outcome)
{
    const Completer<T> completer;
    // Ownership is given up here, or the job would be deleted twice.
    Job* running = job.release();
    running->setKey(name);
    // Connected before the start, so that a quick finish is not missed. The outcome runs inside
    // completeWith because it may throw.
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
                                           // A missing entry is an ordinary answer, an empty
                                           // optional; other errors throw.
                                           if (job.error() == QKeychain::EntryNotFound)
                                               return std::nullopt;
                                           throwIfFailed(job);
                                           return QByteArray::fromHex(job.textData().toLatin1());
                                       });
    }

    Task<> write(QString name, QByteArray secret) override
    {
        auto job = std::make_unique<QKeychain::WritePasswordJob>(service);
        // Hex carries any bytes through a text entry: the bytes 00 and ff become "00ff", which
        // read turns back.
        job->setTextData(QString::fromLatin1(secret.toHex()));
        co_await run<void>(std::move(job), name, throwIfFailed);
    }
};

} // namespace
} // namespace ondrel

// C linkage keeps the name unmangled, so that it can be looked up in the module.
extern "C" Q_DECL_EXPORT ondrel::Keyring* ondrelSystemKeyring()
{
    return new ondrel::SystemKeyring;
}
