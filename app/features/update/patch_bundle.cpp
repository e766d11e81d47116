/*
 * Writes and reads the bundle format, in which the sizes alone mark where one library ends and the
 * next header begins. Unpacking checks each header before it creates the file, hashes the bytes in
 * chunks while copying them, and records name, size and hashes in the manifest. The libraries
 * reach the disk first, then the manifest, then the folder's entries; when the bundle proves bad
 * or a write fails, the whole folder goes.
 */
#include "features/update/patch_bundle.h"

#include "core/common/error.h"
#include "core/platform/patch_slots.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <fcntl.h>
#include <unistd.h>

namespace ondrel::PatchBundle {

namespace {

constexpr char magic[] = "ONDREL-PATCH 1\n";
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

/// On the disk, or an error: a staged patch whose bytes a full disk or a crash lost would be marked bad at its start.
void finish(QFile& file)
{
    // The flush must come first: fsync covers only what has left QFile's own buffer.
    if (!file.flush() || fsync(file.handle()) != 0)
        throw Error("无法写入补丁");
    file.close();
    if (file.error() != QFile::NoError)
        throw Error("无法写入补丁");
}

void unpackInto(QFile& bundle, const QString& folder)
{
    if (bundle.readLine(64) != magic)
        throw Error("补丁格式有误");
    QFile manifest(folder + '/' + PatchSlots::manifestName);
    if (!manifest.open(QFile::WriteOnly))
        throw Error("无法写入补丁");
    QSet<QString> names;
    while (!bundle.atEnd()) {
        const QList<QByteArray> header = bundle.readLine(256).trimmed().split(' ');
        bool sized = false;
        const qint64 size = header.value(1).toLongLong(&sized);
        const QString name = QString::fromUtf8(header.value(0));
        // Comparing the size with the bytes left, instead of adding it to the position, cannot
        // overflow: in a bundle of 1000 bytes with the position at 40, a size of 961 is refused. A
        // name with a space splits into three parts and fails here too.
        if (header.size() != 2 || !sized || size < 0 || size > bundle.size() - bundle.pos())
            throw Error("补丁不完整");
        // Checked before the name becomes part of a path. A repeated name would truncate the
        // library already written and leave two manifest lines for it.
        if (!PatchSlots::isLibraryName(name) || names.contains(name))
            throw Error("补丁含有不允许的文件 " + name.left(80));
        names.insert(name);
        QFile library(folder + '/' + name);
        if (!library.open(QFile::WriteOnly) || !library.setPermissions(ownerOnly))
            throw Error("无法写入补丁");
        QList<QByteArray> hashes;
        // One hash for each chunk, of which the last may be shorter; a size of 0 gives no hashes.
        for (qint64 left = size; left > 0;) {
            const QByteArray chunk = bundle.read(std::min(left, PatchSlots::chunkBytes));
            if (chunk.size() != std::min(left, PatchSlots::chunkBytes) || library.write(chunk) != chunk.size())
                throw Error("补丁不完整");
            hashes.append(PatchSlots::sha256(chunk.constData(), chunk.size()));
            left -= chunk.size();
        }
        finish(library);
        if (const QByteArray line = PatchSlots::manifestLine(name, size, hashes); manifest.write(line) != line.size())
            throw Error("无法写入补丁");
    }
    if (!names.contains(PatchSlots::libraryName))
        throw Error("补丁缺少 libondrel.so");
    finish(manifest);
    syncFolder(folder);
}

} // namespace

void syncFolder(const QString& folder)
{
    const int handle = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = handle >= 0 && fsync(handle) == 0;
    // Closed before the throw, so that a failed fsync leaks no descriptor.
    if (handle >= 0)
        close(handle);
    if (!synced)
        throw Error("无法写入补丁");
}

QByteArray pack(const QList<Entry>& entries)
{
    QByteArray bundle(magic);
    for (const Entry& entry : entries)
        bundle += entry.name.toUtf8() + ' ' + QByteArray::number(entry.bytes.size()) + '\n' + entry.bytes;
    return bundle;
}

void unpack(const QString& bundlePath, const QString& folder)
{
    QFile bundle(bundlePath);
    if (!bundle.open(QFile::ReadOnly))
        throw Error("无法读取补丁");
    if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, ownerOnly))
        throw Error("无法写入补丁");
    try {
        unpackInto(bundle, folder);
    } catch (...) {
        // Unwinding has already closed the files that unpackInto had open.
        QDir(folder).removeRecursively();
        throw;
    }
}

} // namespace ondrel::PatchBundle
