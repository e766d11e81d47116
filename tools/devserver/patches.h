#pragma once

#include "devserver/server.h"
#include "services/update/patch_bundle.h"

namespace ondrel::patchtool {
class SigningKey;
}

namespace ondrel::devserver {

/// The users of "/whitelist/whitelist.json", who take the beta track's code patches.
struct PatchWhitelist {
    static constexpr char keptAs[] = "patchWhitelist";

    QJsonObject save() const;
    void load(const Json& saved);

    QList<UserId> users;
};

/// A code patch as the download host offers it, for the running version.
struct PatchRelease {
    enum class Fault { None, WrongHash, BadSignature, Truncated };

    int number = 1;
    /// By default the libraries of this build (`patchtool::librariesIn`).
    QList<PatchBundle::Entry> libraries;
    bool beta = false;
    Fault fault = Fault::None;
};

/// Publishes the version file that names the patch, and its bundle under "/patches/". Signed with a key made for this
/// server's run, whose public half `patchKey` gives, as ONDREL_PATCH_KEY takes it.
void offerPatch(Server& server, const PatchRelease& release);
QString patchKey(Server& server);
const patchtool::SigningKey& patchSigningKey(Server& server);

} // namespace ondrel::devserver
