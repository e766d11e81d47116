#pragma once

#include <QStringList>

#include <functional>
#include <optional>

/// The code patches of the installed version: `<documents>/patches/<version>/<number>/`, each a folder of libraries,
/// their `manifest` and the `signature` that came with the download, readable by the user alone. A folder appears
/// under its number only once it is whole. The program (host/) and the application library both compile this file,
/// since the program must choose before any library is loaded.
namespace ondrel::PatchSlots {

/// The bundled libraries and the manifest of their SHA-256 that a patch folder holds. The manifest has a line
/// "<name> <size> <SHA-256 of each chunk>…" for each library, in the bundle's order, so that a library can be checked
/// alone and its chunks side by side.
inline constexpr char manifestName[] = "manifest";
/// The offer's signed text "<base version>:<number>:<SHA-256 of the manifest>" on one line, its signature in Base64 on
/// the next. The manifest names every byte of the bundle, so its hash stands for the whole patch.
inline constexpr char signatureName[] = "signature";
inline constexpr char libraryName[] = "libondrel.so";
inline constexpr qint64 chunkBytes = qint64(1) << 20;
/// The first line of a bundle; each library follows as `bundleHeader` and its bytes.
inline constexpr char bundleMagic[] = "ONDREL-PATCH 1\n";

QByteArray bundleHeader(const QString& name, qint64 size);
QByteArray manifestLine(const QString& name, qint64 size, const QList<QByteArray>& chunkHashes);
/// The SHA-256 in hexadecimal.
QByteArray sha256(const char* bytes, qint64 size);
/// Whether the text is such a SHA-256: 64 lowercase hexadecimal digits.
bool isSha256(QByteArrayView text);

/// ONDREL_PATCH_KEY's 32 bytes, or empty: then no patch is fetched or started.
QByteArray publicKey();

/// The folder of this version's patches, made on first use. The patches of other versions go at the same time.
QString folder();

/// The newest whole patch that has not failed and whose signature verifies against the key, or none. Folders whose
/// signature does not verify are removed, so that they never stand in the way of a real patch.
std::optional<int> newest();
/// The newest whole patch that has not failed, before its signature is checked: `openLibrary` checks it.
std::optional<int> newestUnproved();
/// A patch whose first start has reached the end of start-up is no longer watched.
bool isConfirmed(int number);
/// Marks it as started well, and removes the patches before it.
void confirm(int number);

/// Numbers that failed once are never downloaded or started again; the patch's folder goes.
bool isBad(int number);
void markBad(int number, const QString& reason);
/// A folder that is not what was signed: it goes, and its number stays free for the real patch.
void discard(int number, const QString& reason);
/// A first start ended by a signal that the program does not send itself (an out-of-memory kill): the first such end
/// is noted and the patch is tried once more; true when it had been noted before.
bool endedByOthersBefore(int number);

/// A library of a patch, opened once and proved against `manifest` (one that a start proved) in that open file, so that
/// what was checked is what is loaded: through `loadPath`, which names the open file and not whatever lies at its name
/// by then. -1 with `problem` when it is missing, has no line in the manifest or differs. It stays open for the run:
/// the loader knows a library by the name it was opened by, and a number used again would name the library already
/// loaded.
int openChecked(const QString& folder, const QString& name, const QByteArray& manifest, QString& problem);
/// Proves the patch as far as a start needs it: its signature against the key, its manifest against the signed
/// SHA-256 and its libondrel.so chunk by chunk against the manifest; each module is checked as it is opened
/// (`openChecked`). Then the library, still open, and in `manifest` the manifest as proved; else -1 with `problem`.
/// With `meanwhile`, the program's start, which runs it on the calling thread while a child process checks all that
/// (in this process when it has other threads or no child can be made, and then after `meanwhile`). `meanwhile` does
/// not run when the manifest cannot be read or the library cannot be opened.
int openLibrary(int number, QByteArray& manifest, QString& problem, const std::function<void()>& meanwhile = {});
QString loadPath(int file);
/// What changes whenever a file is written, renamed over or has its times set: its inode change time above all.
QByteArray fingerprintOf(int file);

/// Empty when the patch proves as at a start and each of its modules as when it is opened, else why not.
QString verify(int number);
QString folderOf(int number);
QString libraryPath(int number);

/// A name of a bundle's library: "libondrel.so" or "libondrel_<module>.so".
bool isLibraryName(const QString& name);

} // namespace ondrel::PatchSlots
