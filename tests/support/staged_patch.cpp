/*
 * Packs and signs a patch, wraps its entry in the JSON that PatchOffer reads, and stages it from a
 * temporary file in the home folder. The other kinds of signature come from a second key, a
 * shifted number, or deleting the signature afterwards.
 */
#include "support/staged_patch.h"

#include "core/network/app_env.h"
#include "core/platform/patch_slots.h"
#include "patch_maker.h"
#include "services/update/patch_offer.h"
#include "support/test.h"

#include <QFile>

namespace ondrel::test {

void stagePatch(int number, const QList<PatchBundle::Entry>& libraries, Signed how, const patchtool::SigningKey* key)
{
    // One key per process, so patches staged one after another match the same public half.
    static const patchtool::SigningKey ownKey = patchtool::SigningKey::generate();
    if (key == nullptr) {
        key = &ownKey;
        if (qEnvironmentVariableIsEmpty("ONDREL_PATCH_KEY"))
            qputenv("ONDREL_PATCH_KEY", ownKey.publicKeyBase64());
    }
    const patchtool::SigningKey otherKey = patchtool::SigningKey::generate();
    const QByteArray bytes =
        PatchBundle::pack(libraries.isEmpty() ? patchtool::librariesIn(ONDREL_LIBRARY_DIR) : libraries);
    const QString base = AppEnv::getAppVersionForPlatform();
    const QJsonObject entry = patchtool::entryFor(bytes, base, how == Signed::ForAnotherNumber ? number + 1 : number,
                                                  "staged.patch", how == Signed::ByAnotherKey ? otherKey : *key);
    PatchOffer offer =
        *PatchOffer::of(Json(QJsonObject{{"patches", QJsonObject{{"release", QJsonObject{{base, entry}}}}}}), false);
    // With ForAnotherNumber, patch 7 is signed as 8 and offered as 7 here.
    offer.number = number;

    QFile file(homeDir() + "/staged.patch");
    // Writing leaves the position at the end, so it goes back to the start for staging.
    if (!file.open(QFile::ReadWrite | QFile::Truncate) || file.write(bytes) != bytes.size() || !file.seek(0))
        throw Error("the patch cannot be staged");
    PatchBundle::stage(offer, file);
    file.remove();
    if (how == Signed::Not)
        QFile::remove(PatchSlots::folderOf(number) + '/' + PatchSlots::signatureName);
}

} // namespace ondrel::test
