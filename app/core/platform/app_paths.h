#pragma once

#include <QString>

/// The folders of this user and this instance. Each is made on first use, readable by the user alone.
/// ONDREL_DATA_DIR moves all of them from the standard places into one folder.
namespace ondrel::AppPaths {

/// ONDREL_INSTANCE_ID in a form that is safe in a file name; empty for the ordinary instance.
QString instanceId();

/// The store, the secure store and whatever else must survive.
QString documents();
QString cache();
QString temporary();

/// A path in `temporary()` that nobody else will be given.
QString newTemporaryFile(const QString& suffix);

/// The last component of a name chosen by somebody else, such that it cannot leave the folder it is joined to.
QString safeFileName(const QString& name, const QString& fallback = "file");

} // namespace ondrel::AppPaths
