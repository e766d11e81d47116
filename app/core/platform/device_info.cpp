/*
 * Names the machine from the first firmware file that yields a model, DMI before device tree.
 */
#include "core/platform/device_info.h"

#include <QFile>

namespace ondrel {

QString deviceBrand()
{
    for (const char* path : {"/sys/class/dmi/id/product_name", "/sys/firmware/devicetree/base/model"}) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Device tree strings end in a null character, which simplified() would keep.
        if (const QString model = QString::fromUtf8(file.read(128)).remove(QChar::Null).simplified(); !model.isEmpty())
            return "Linux (" + model + ')';
    }
    return "Linux Device";
}

} // namespace ondrel
