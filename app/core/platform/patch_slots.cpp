#include "core/platform/patch_slots.h"

#include "core/common/log.h"
#include "core/platform/app_paths.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include <fcntl.h>
#include <openssl/sha.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace ondrel::PatchSlots {

namespace {

constexpr char badList[] = "bad";
constexpr char confirmedMark[] = "confirmed";

QList<int> badNumbers()
{
    QFile file(folder() + '/' + badList);
    QList<int> numbers;
    if (file.open(QFile::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n'))
            if (bool ok = false; line.toInt(&ok), ok)
                numbers.append(line.toInt());
    return numbers;
}

/// A library's line of the manifest: its size and the SHA-256 of each chunk.
struct Listed {
    qint64 size = 0;
    QList<QByteArray> chunks;
};

/// The manifest's lines by name, or none with `problem`.
std::optional<QHash<QString, Listed>> readManifest(const QString& folder, QString& problem)
{
    QFile manifest(folder + '/' + manifestName);
    if (!manifest.open(QFile::ReadOnly)) {
        problem = "缺少清单";
        return std::nullopt;
    }
    QHash<QString, Listed> listed;
    for (const QByteArray& line : manifest.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        QList<QByteArray> fields = line.split(' ');
        const QString name = QString::fromUtf8(fields[0]);
        bool sized = false;
        const qint64 size = fields.value(1).toLongLong(&sized);
        if (!isLibraryName(name) || !sized || size < 0 || fields.size() != 2 + (size + chunkBytes - 1) / chunkBytes) {
            problem = "清单有误";
            return std::nullopt;
        }
        listed.insert(name, {size, fields.mid(2)});
    }
    if (!listed.contains(libraryName)) {
        problem = "缺少 libondrel.so";
        return std::nullopt;
    }
    return listed;
}

struct Chunk {
    int file = -1;
    qint64 offset = 0;
    qint64 size = 0;
    QByteArray expected;
    QString name;
};

/// Reads and hashes its share of the chunks.
void check(const std::vector<Chunk>& chunks, std::atomic<size_t>& next, std::atomic<int>& failed)
{
    QByteArray buffer(chunkBytes, Qt::Uninitialized);
    for (size_t index = next++; index < chunks.size() && failed < 0; index = next++) {
        const Chunk& chunk = chunks[index];
        qint64 got = 0;
        while (got < chunk.size) {
            const ssize_t read = pread(chunk.file, buffer.data() + got, size_t(chunk.size - got), chunk.offset + got);
            if (read <= 0)
                break;
            got += read;
        }
        if (got != chunk.size || sha256(buffer.constData(), got) != chunk.expected)
            failed = int(index);
    }
}

/// Empty when each open file is byte for byte its line of the manifest, and was not changed while it was read.
QString checkOpen(const QList<std::pair<QString, int>>& files, const QHash<QString, Listed>& manifest)
{
    std::vector<Chunk> chunks;
    QByteArrayList fingerprints;
    for (const auto& [name, file] : files) {
        const auto listed = manifest.constFind(name);
        if (listed == manifest.cend())
            return name + " 不在清单中";
        struct stat status{};
        if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size != listed->size)
            return name + " 校验未通过";
        fingerprints.append(fingerprintOf(file));
        for (qsizetype index = 0; index < listed->chunks.size(); ++index) {
            const qint64 offset = index * chunkBytes;
            chunks.push_back({file, offset, std::min(chunkBytes, listed->size - offset), listed->chunks[index], name});
        }
    }
    // Every start of a patch pays for this, so the chunks are checked side by side.
    std::atomic<size_t> next = 0;
    std::atomic<int> failed = -1;
    std::vector<std::jthread> workers;
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
    for (unsigned worker = 1; worker < std::min<size_t>(count, chunks.size()); ++worker)
        workers.emplace_back([&] { check(chunks, next, failed); });
    check(chunks, next, failed);
    workers.clear();
    if (failed >= 0)
        return chunks[size_t(failed.load())].name + " 校验未通过";
    for (qsizetype index = 0; index < files.size(); ++index)
        if (fingerprintOf(files[index].second) != fingerprints[index])
            return files[index].first + " 校验时被改动";
    return {};
}

int openRead(const QString& path)
{
    return open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
}

} // namespace

QString folder()
{
    const QString root = AppPaths::documents() + "/patches";
    const QString path = root + "/" ONDREL_VERSION;
    if (!QFileInfo::exists(path)) {
        // A new installed version brings its own code: what patched the old one must not run with it.
        for (const QString& other : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QDir(root + '/' + other).removeRecursively();
        QDir().mkpath(path);
        for (const QString& made : {root, path})
            QFile::setPermissions(made, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return path;
}

std::optional<int> newest()
{
    std::optional<int> found;
    const QList<int> bad = badNumbers();
    for (const QString& name : QDir(folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const int number = name.toInt(&isNumber);
        if (isNumber && number > 0 && !bad.contains(number) && number > found.value_or(0))
            found = number;
    }
    return found;
}

bool isConfirmed(int number)
{
    return QFileInfo::exists(folderOf(number) + '/' + confirmedMark);
}

void confirm(int number, const QByteArray& fingerprint)
{
    QFile mark(folderOf(number) + '/' + confirmedMark);
    if (!mark.open(QFile::WriteOnly) || mark.write(fingerprint) != fingerprint.size() || !mark.flush())
        debugLog("[Patch] 无法记录补丁 %1 已启动", QString::number(number));
    for (const QString& name : QDir(folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (name.toInt() < number)
            QDir(folder() + '/' + name).removeRecursively();
}

bool isBad(int number)
{
    return badNumbers().contains(number);
}

void markBad(int number, const QString& reason)
{
    debugLog("[Patch] 补丁 %1 已停用: %2", QString::number(number), reason);
    QFile list(folder() + '/' + badList);
    if (!list.open(QFile::Append) || list.write(QByteArray::number(number) + '\n') <= 0)
        debugLog("[Patch] 无法记录停用的补丁");
    QDir(folderOf(number)).removeRecursively();
}

int openChecked(const QString& folder, const QString& name, QString& problem)
{
    const std::optional<QHash<QString, Listed>> manifest = readManifest(folder, problem);
    if (!manifest)
        return -1;
    const int file = openRead(folder + '/' + name);
    if (file < 0) {
        problem = name + " 校验未通过";
        return -1;
    }
    problem = checkOpen({{name, file}}, *manifest);
    if (problem.isEmpty())
        return file;
    close(file);
    return -1;
}

int openLibrary(int number, QString& problem)
{
    const int file = openRead(libraryPath(number));
    QFile mark(folderOf(number) + '/' + confirmedMark);
    if (file >= 0 && mark.open(QFile::ReadOnly) && mark.readAll() == fingerprintOf(file))
        return file;
    if (file >= 0)
        close(file);
    return openChecked(folderOf(number), libraryName, problem);
}

QString loadPath(int file)
{
    return "/proc/self/fd/" + QString::number(file);
}

QByteArray fingerprintOf(int file)
{
    struct stat status{};
    if (fstat(file, &status) != 0)
        return {};
    return QByteArray::number(quint64(status.st_dev)) + ' ' + QByteArray::number(quint64(status.st_ino)) + ' ' +
           QByteArray::number(qint64(status.st_size)) + ' ' + QByteArray::number(qint64(status.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(status.st_mtim.tv_nsec)) + ' ' +
           QByteArray::number(qint64(status.st_ctim.tv_sec)) + '.' + QByteArray::number(qint64(status.st_ctim.tv_nsec));
}

QString verify(int number)
{
    QString problem;
    const std::optional<QHash<QString, Listed>> manifest = readManifest(folderOf(number), problem);
    if (!manifest)
        return problem;
    QList<std::pair<QString, int>> files;
    for (const QString& name : manifest->keys()) {
        if (const int file = openRead(folderOf(number) + '/' + name); file >= 0)
            files.append({name, file});
        else
            problem = name + " 校验未通过";
    }
    if (problem.isEmpty())
        problem = checkOpen(files, *manifest);
    for (const auto& each : files)
        close(each.second);
    return problem;
}

QByteArray manifestLine(const QString& name, qint64 size, const QList<QByteArray>& chunkHashes)
{
    return name.toUtf8() + ' ' + QByteArray::number(size) + (chunkHashes.isEmpty() ? "" : " ") + chunkHashes.join(' ') +
           '\n';
}

/// Through OpenSSL's own SHA-256, which uses the processor's SHA instructions. Not through EVP: that would read the
/// system's OpenSSL configuration before the program has chosen its library, which costs the start milliseconds.
QByteArray sha256(const char* bytes, qint64 size)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256_CTX context;
    if (SHA256_Init(&context) != 1 || SHA256_Update(&context, bytes, size_t(size)) != 1 ||
        SHA256_Final(digest, &context) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex();
}

QString folderOf(int number)
{
    return folder() + '/' + QString::number(number);
}

QString libraryPath(int number)
{
    return folderOf(number) + '/' + libraryName;
}

bool isLibraryName(const QString& name)
{
    static const QRegularExpression library(R"(^libondrel(_[a-z][a-z0-9_]{0,40})?\.so$)");
    return library.match(name).hasMatch();
}

} // namespace ondrel::PatchSlots
