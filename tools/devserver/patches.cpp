/*
 * Packs libraries into a patch bundle, describes and signs it in a version file, and publishes
 * both on the development server. `offerPatch` and the key getters share one signing key in the
 * server's state, so a client given `patchKey` can check the entry. A chosen fault is applied only
 * after a correct entry has been made.
 */
#include "devserver/patches.h"

#include "core/network/app_env.h"
#include "devserver/files.h"
#include "patch_maker.h"

namespace ondrel::devserver {

namespace {

struct RunKey {
    patchtool::SigningKey key = patchtool::SigningKey::generate();
};

} // namespace

QJsonObject PatchWhitelist::save() const
{
    return {{"users", arrayOf(users)}};
}

void PatchWhitelist::load(const Json& saved)
{
    // Loading replaces the list; otherwise ids from before would stay beside the saved ones.
    users.clear();
    for (const Json& id : saved["users"].items())
        users.append(UserId(id.integer()));
}

void offerPatch(Server& server, const PatchRelease& release)
{
    using Fault = PatchRelease::Fault;
    const QString version = AppEnv::getAppVersionForPlatform();
    const QString fileName = QString("ondrel-%1-%2.patch").arg(version).arg(release.number);
    QByteArray bundle =
        PatchBundle::pack(release.libraries.isEmpty() ? patchtool::librariesIn(ONDREL_LIBRARY_DIR) : release.libraries);
    QJsonObject entry = patchtool::entryFor(bundle, version, release.number, fileName, server.state<RunKey>().key);
    // The entry already describes the intact bundle, so one flipped bit breaks the hash while the
    // size stays right.
    if (release.fault == Fault::WrongHash)
        bundle.back() = char(bundle.back() ^ 1);
    if (release.fault == Fault::BadSignature)
        entry["signature"] = QString::fromLatin1(patchtool::SigningKey::generate().sign("forged").toBase64());
    // Cuts off the back half: of 101 bytes, 50 go and 51 stay.
    if (release.fault == Fault::Truncated)
        bundle.chop(bundle.size() / 2);
    const QJsonObject file{
        {"version", version},
        {"notes", ""},
        {"patches", QJsonObject{{release.beta ? "beta" : "release", QJsonObject{{version, entry}}}}}};
    publishAt(server, "/check/version/linux.json", Json(file).toUtf8());
    publishAt(server, "/patches/" + fileName, bundle);
}

QString patchKey(Server& server)
{
    return QString::fromLatin1(patchSigningKey(server).publicKeyBase64());
}

const patchtool::SigningKey& patchSigningKey(Server& server)
{
    return server.state<RunKey>().key;
}

} // namespace ondrel::devserver
