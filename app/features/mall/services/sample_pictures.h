#pragma once

#include <QString>

namespace ondrel {

/// The address of a sample picture that the mall shows, at `path` on the storage host and in the API's scheme;
/// empty without a storage host.
QString samplePictureAddress(const QString& path);

} // namespace ondrel
