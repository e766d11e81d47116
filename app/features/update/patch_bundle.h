#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

/// A code patch as one file: the line "ONDREL-PATCH 1", then for each library a line with its name and size in bytes,
/// and its bytes. It holds libondrel.so and the modules of the same build, which must never meet another build.
namespace ondrel::PatchBundle {

/// More than this is refused however the version file names it.
inline constexpr qint64 maxBytes = qint64(256) << 20;

struct Entry {
    QString name;
    QByteArray bytes;
};

QByteArray pack(const QList<Entry>& entries);

/// Writes the libraries and their manifest into `folder`, which must not exist. Throws `Error` for a malformed
/// bundle, a name that is no library's, or a bundle without libondrel.so; the folder is then removed.
/// Every file and the folder are on the disk when it returns: a failed write throws too.
void unpack(const QString& bundlePath, const QString& folder);

/// Puts the folder's entries on the disk, so that a rename is never seen before what it renames.
void syncFolder(const QString& folder);

} // namespace ondrel::PatchBundle
