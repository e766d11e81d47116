#pragma once

#include "services/update/patch_bundle.h"

namespace ondrel::patchtool {
class SigningKey;
}

namespace ondrel::test {

/// How a staged patch is signed: all but `Properly` are what someone other than the release could plant.
enum class Signed { Properly, Not, ByAnotherKey, ForAnotherNumber };

/// Puts a code patch into this home folder's patch folder as a finished download does, for the next start of the
/// program. By default the libraries of this build, signed by `key` or else by this process's own key, whose public
/// half then goes into ONDREL_PATCH_KEY unless that is set already.
void stagePatch(int number, const QList<PatchBundle::Entry>& libraries = {}, Signed how = Signed::Properly,
                const patchtool::SigningKey* key = nullptr);

} // namespace ondrel::test
