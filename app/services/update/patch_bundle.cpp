/*
 * Packs, checks and unpacks code patches and puts them into their numbered folders. One reader
 * serves both checking and unpacking, so the two apply the same rules and arrive at the same
 * manifest. stage builds on unpack: it fills a staging folder, compares the manifest's hash with
 * the offer, adds the signature and renames the folder into place. Contents are synced before the
 * entries that name them, and both before the rename.
 */
#include "services/update/patch_bundle.h"

#include "core/common/error.h"
#include "core/platform/patch_slots.h"
#include "services/update/patch_offer.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <fcntl.h>
#include <unistd.h>

namespace ondrel::PatchBundle {

namespace {

// The execute bit is needed for the folder too: without it the owner could not open the files
// inside.
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

/// On the disk, or an error: a staged patch whose bytes a full disk or a crash lost would be dropped at its start.
void finish(QFile& file)
{
    // flush hands Qt's buffer to the system and fsync takes it to the disk, so the order matters.
    if (!file.flush() || fsync(file.handle()) != 0)
        throw Error("无法写入补丁");
    file.close();
    if (file.error() != QFile::NoError)
        throw Error("无法写入补丁");
}

/// Reads the bundle through and gives its manifest; with a `folder`, writes each library there as its bytes are read,
/// so that the bytes listed are the bytes written.
QByteArray read(QIODevice& bundle, const QString& folder)
{
    // The length limit keeps a file without line breaks from being read whole.
    if (bundle.readLine(64) != PatchSlots::bundleMagic)
        throw Error("补丁格式有误");
    QByteArray manifest;
    QSet<QString> names;
    while (!bundle.atEnd()) {
        const QByteArray line = bundle.readLine(256);
        const QList<QByteArray> header = line.trimmed().split(' ');
        bool sized = false;
        const qint64 size = header.value(1).toLongLong(&sized);
        const QString name = QString::fromUtf8(header.value(0));
        // The size is held against the bytes that remain: at position 100 of 1000, a library of
        // 900 fits and one of 901 is refused. This comes before a file is created for it.
        if (header.size() != 2 || !sized || size < 0 || size > bundle.size() - bundle.pos())
            throw Error("补丁不完整");
        // The name becomes part of a path below, so it is checked first. A repeated name would
        // overwrite the library written before.
        if (!PatchSlots::isLibraryName(name) || names.contains(name))
            throw Error("补丁含有不允许的文件 " + name.left(80));
        // The manifest stands for the bundle, so the bundle has but one form: the one it spells out again.
        if (line != PatchSlots::bundleHeader(name, size))
            throw Error("补丁格式有误");
        names.insert(name);
        QFile library(folder + '/' + name);
        if (!folder.isEmpty() && (!library.open(QFile::WriteOnly) || !library.setPermissions(ownerOnly)))
            throw Error("无法写入补丁");
        QList<QByteArray> hashes;
        // A library of two and a half chunks gives three hashes, the last over the shorter rest.
        // An empty one gives none, but its file is still created.
        for (qint64 left = size; left > 0;) {
            const QByteArray chunk = bundle.read(std::min(left, PatchSlots::chunkBytes));
            if (chunk.size() != std::min(left, PatchSlots::chunkBytes) ||
                (!folder.isEmpty() && library.write(chunk) != chunk.size()))
                throw Error("补丁不完整");
            hashes.append(PatchSlots::sha256(chunk.constData(), chunk.size()));
            left -= chunk.size();
        }
        if (!folder.isEmpty())
            finish(library);
        manifest += PatchSlots::manifestLine(name, size, hashes);
    }
    // Asked after the loop, because the main library may stand anywhere in the bundle.
    if (!names.contains(PatchSlots::libraryName))
        throw Error("补丁缺少 libondrel.so");
    return manifest;
}

QByteArray unpackInto(QFile& bundle, const QString& folder)
{
    const QByteArray manifest = read(bundle, folder);
    QFile file(folder + '/' + PatchSlots::manifestName);
    if (!file.open(QFile::WriteOnly) || file.write(manifest) != manifest.size())
        throw Error("无法写入补丁");
    finish(file);
    // The last step, when the libraries and the manifest all have their entries in the folder.
    syncFolder(folder);
    return PatchSlots::sha256(manifest.constData(), manifest.size());
}

} // namespace

void syncFolder(const QString& folder)
{
    const int handle = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = handle >= 0 && fsync(handle) == 0;
    // Closed before the throw, so a failed sync does not leak the handle.
    if (handle >= 0)
        close(handle);
    if (!synced)
        throw Error("无法写入补丁");
}

QByteArray pack(const QList<Entry>& entries)
{
    QByteArray bundle(PatchSlots::bundleMagic);
    // The manifest follows the order of the entries, so another order gives another hash.
    for (const Entry& entry : entries)
        bundle += PatchSlots::bundleHeader(entry.name, entry.bytes.size()) + entry.bytes;
    return bundle;
}

QByteArray manifestHash(QIODevice& bundle)
{
    const QByteArray manifest = read(bundle, {});
    return PatchSlots::sha256(manifest.constData(), manifest.size());
}

QByteArray unpack(QFile& bundle, const QString& folder)
{
    if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, ownerOnly))
        throw Error("无法写入补丁");
    try {
        return unpackInto(bundle, folder);
    } catch (...) {
        // This removes all that the folder holds, which is why it must not exist beforehand.
        QDir(folder).removeRecursively();
        throw;
    }
}

void stage(const PatchOffer& offer, QFile& bundle)
{
    const QString folder = PatchSlots::folder();
    // Patch 12 is built in ".staging-12" and becomes "12". Both share a parent, so the rename
    // moves no bytes.
    const QString staging = folder + "/.staging-" + QString::number(offer.number);
    const QString target = folder + '/' + QString::number(offer.number);
    // Clears what an interrupted attempt at the same number left behind.
    QDir(staging).removeRecursively();
    const QByteArray unpacked = unpack(bundle, staging);
    try {
        if (unpacked != offer.sha256.toLatin1())
            throw Error("补丁校验值不符");
        QFile signature(staging + '/' + PatchSlots::signatureName);
        const QByteArray text = offer.signedText() + '\n' + offer.signature.toBase64() + '\n';
        if (!signature.open(QFile::WriteOnly) || signature.write(text) != text.size())
            throw Error("无法写入补丁");
        finish(signature);
        syncFolder(staging);
        syncFolder(folder);
        // A rename does not replace a folder that has files in it, so an older one of this number
        // goes first.
        QDir(target).removeRecursively();
        if (!QDir().rename(staging, target))
            throw Error("无法放置补丁");
        syncFolder(folder);
    } catch (...) {
        QDir(staging).removeRecursively();
        // The final sync can fail after the rename, so the target is removed as well, including an
        // older folder of the same number.
        QDir(target).removeRecursively();
        throw;
    }
}

} // namespace ondrel::PatchBundle
