#pragma once

#include "features/update/patch_bundle.h"

namespace ondrel::test {

/// Puts a code patch into this home folder's patch folder as a finished download does, for the next start of the
/// program. By default the libraries of this build.
void stagePatch(int number, const QList<PatchBundle::Entry>& libraries = {});

} // namespace ondrel::test
