#include "support/staged_patch.h"

#include "core/platform/patch_slots.h"
#include "patch_maker.h"
#include "support/test.h"

#include <QFile>

namespace ondrel::test {

void stagePatch(int number, const QList<PatchBundle::Entry>& libraries)
{
    const QString bundle = homeDir() + "/staged.patch";
    QFile file(bundle);
    const QByteArray bytes =
        PatchBundle::pack(libraries.isEmpty() ? patchtool::librariesIn(ONDREL_LIBRARY_DIR) : libraries);
    if (!file.open(QFile::WriteOnly) || file.write(bytes) != bytes.size())
        throw Error("the patch cannot be staged");
    file.close();
    PatchBundle::unpack(bundle, PatchSlots::folder() + '/' + QString::number(number));
    QFile::remove(bundle);
}

} // namespace ondrel::test
