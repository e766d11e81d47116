#pragma once

#include <QStringList>

#include <optional>

/// The code patches of the installed version: `<documents>/patches/<version>/<number>/`, each a folder of libraries
/// and their `manifest`, readable by the user alone. A folder appears under its number only once it is whole. The
/// program (host/) and the application library both compile this file, since the program must choose before any
/// library is loaded.
namespace ondrel::PatchSlots {

/// The bundled libraries and the manifest of their SHA-256 that a patch folder holds. The manifest has a line
/// "<name> <size> <SHA-256 of each chunk>…" for each library, so that a start can check the chunks side by side.
inline constexpr char manifestName[] = "manifest";
inline constexpr char libraryName[] = "libondrel.so";
inline constexpr qint64 chunkBytes = qint64(1) << 20;

QByteArray manifestLine(const QString& name, qint64 size, const QList<QByteArray>& chunkHashes);
/// The SHA-256 in hexadecimal.
QByteArray sha256(const char* bytes, qint64 size);

/// The folder of this version's patches, made on first use. The patches of other versions go at the same time.
QString folder();

/// The newest whole patch that has not failed, or none.
std::optional<int> newest();
/// A patch whose first start has reached the end of start-up is no longer watched.
bool isConfirmed(int number);
/// Marks it as started well, with the `fingerprint` of its library as it was checked, and removes the patches before
/// it.
void confirm(int number, const QByteArray& fingerprint);

/// Numbers that failed once are never downloaded or started again; the patch's folder goes.
bool isBad(int number);
void markBad(int number, const QString& reason);

/// A library of a patch, opened once and proved against the manifest in that open file, so that what was checked is
/// what is loaded: through `loadPath`, which names the open file and not whatever lies at its name by then. -1 with
/// `problem` when it is missing, has no line in the manifest or differs. It stays open for the run: the loader knows a
/// library by the name it was opened by, and a number used again would name the library already loaded.
int openChecked(const QString& folder, const QString& name, QString& problem);
/// The patch's libondrel.so, likewise; not read again when it is the very file that a start confirmed, unchanged since.
int openLibrary(int number, QString& problem);
QString loadPath(int file);
/// What changes whenever a file is written, renamed over or has its times set: its inode change time above all.
QByteArray fingerprintOf(int file);

/// Empty when each file of the manifest is there with its SHA-256, else why not.
QString verify(int number);
QString folderOf(int number);
QString libraryPath(int number);

/// A name of a bundle's library: "libondrel.so" or "libondrel_<module>.so".
bool isLibraryName(const QString& name);

} // namespace ondrel::PatchSlots
