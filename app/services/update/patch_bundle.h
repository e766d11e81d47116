#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QList>
#include <QString>

/// A code patch as one file: the line "ONDREL-PATCH 1", then for each library a line with its name and size in bytes,
/// and its bytes. It holds libondrel.so and the modules of the same build, which must never meet another build.
namespace ondrel {
struct PatchOffer;
}

namespace ondrel::PatchBundle {

/// More than this is refused however the version file names it.
inline constexpr qint64 maxBytes = qint64(256) << 20;

struct Entry {
    QString name;
    QByteArray bytes;
};

QByteArray pack(const QList<Entry>& entries);

/// The SHA-256 of the bundle's manifest, which an offer names and signs: it lists every library's chunks, so it stands
/// for every byte, and a start proves it without reading the libraries that it does not load. Throws `Error` as
/// `unpack` does.
QByteArray manifestHash(QIODevice& bundle);

/// Writes the libraries and their manifest into `folder`, which must not exist, and gives the manifest's SHA-256.
/// Throws `Error` for a malformed bundle, a name that is no library's, or a bundle without libondrel.so; the folder is
/// then removed. Every file and the folder are on the disk when it returns: a failed write throws too.
QByteArray unpack(QFile& bundle, const QString& folder);

/// Unpacks the bundle into the numbered folder of the patch, with the offer's signature, in one rename at the end. The
/// bytes unpacked are the bytes hashed, so a file changed after its check is refused. What fails leaves nothing.
void stage(const PatchOffer& offer, QFile& bundle);

/// Puts the folder's entries on the disk, so that a rename is never seen before what it renames.
void syncFolder(const QString& folder);

} // namespace ondrel::PatchBundle
