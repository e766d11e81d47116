/*
 * Returns the first of several candidate names that exists among the embedded resources.
 */
#include "core/common/assets.h"

#include <QFile>

namespace ondrel {

QString resolveAsset(const QString& path)
{
    if (!path.startsWith(u"assets/") || path.contains(u".."))
        return {};
    // For "assets/a_Light.png" the order is a_Light.png, a_Light.svg, a.png, a.svg.
    for (const QString& name : {path, QString(path).replace("_Light.", ".")}) {
        for (const QString& file : {name, name.left(name.lastIndexOf('.')) + ".svg"})
            if (QFile::exists(":/" + file))
                return ":/" + file;
    }
    return {};
}

} // namespace ondrel
