/*
 * Joins scheme, storage host and path without adding a separator, so `path` must begin with its
 * own slash.
 */
#include "features/mall/services/sample_pictures.h"

#include "core/network/app_env.h"

#include <QUrl>

namespace ondrel {

QString samplePictureAddress(const QString& path)
{
    const QString host = AppEnv::storageHost();
    return host.isEmpty() ? QString() : QUrl(AppEnv::apiUrl()).scheme() + "://" + host + path;
}

} // namespace ondrel
