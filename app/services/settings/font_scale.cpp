/*
 * Turns the text scale into a string and back, and writes it through SecureStorageHelper.
 */
#include "services/settings/font_scale.h"

#include "core/network/secure_storage_helper.h"

#include <QLocale>

#include <cmath>

namespace ondrel::FontScale {

QString textOf(double scale)
{
    QString text = QString::number(scale, 'g', QLocale::FloatingPointShortest);
    // 1.0 prints as "1" and gains ".0"; 1.25 stays, and an exponent form such as 1e+20 would no
    // longer parse with a suffix.
    if (std::isfinite(scale) && !text.contains('.') && !text.contains('e'))
        text += ".0";
    return text;
}

double parse(const std::optional<QString>& stored)
{
    bool ok = false;
    const double scale = stored.value_or(QString()).trimmed().toDouble(&ok);
    return ok && std::isfinite(scale) ? scale : 1.0;
}

void save(double scale)
{
    SecureStorageHelper::write(storageKey, textOf(scale));
}

} // namespace ondrel::FontScale
