#include "core/platform/patch_slots.h"

#include "core/common/log.h"
#include "core/platform/app_paths.h"

#include <QDir>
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

QString slotFolder(int number)
{
    return folder() + '/' + QString::number(number);
}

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

struct Chunk {
    QByteArray path;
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
        const int file = open(chunk.path.constData(), O_RDONLY | O_CLOEXEC);
        qint64 got = 0;
        while (file >= 0 && got < chunk.size) {
            const ssize_t read = pread(file, buffer.data() + got, size_t(chunk.size - got), chunk.offset + got);
            if (read <= 0)
                break;
            got += read;
        }
        if (file >= 0)
            close(file);
        if (got != chunk.size || sha256(buffer.constData(), got) != chunk.expected)
            failed = int(index);
    }
}

/// What changes whenever a file is written, renamed over or has its times set: its inode change time above all.
QByteArray fingerprintOf(const QString& path)
{
    struct stat status{};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return QByteArray::number(quint64(status.st_dev)) + ' ' + QByteArray::number(quint64(status.st_ino)) + ' ' +
           QByteArray::number(qint64(status.st_size)) + ' ' + QByteArray::number(qint64(status.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(status.st_mtim.tv_nsec)) + ' ' +
           QByteArray::number(qint64(status.st_ctim.tv_sec)) + '.' + QByteArray::number(qint64(status.st_ctim.tv_nsec));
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
    return QFileInfo::exists(slotFolder(number) + '/' + confirmedMark);
}

void confirm(int number)
{
    QFile mark(slotFolder(number) + '/' + confirmedMark);
    if (!mark.open(QFile::WriteOnly) || mark.write(fingerprintOf(libraryPath(number))) <= 0)
        debugLog("[Patch] 无法记录补丁 %1 已启动", QString::number(number));
    for (const QString& name : QDir(folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (name.toInt() < number)
            QDir(folder() + '/' + name).removeRecursively();
}

bool isUnchangedSinceConfirmed(int number)
{
    QFile mark(slotFolder(number) + '/' + confirmedMark);
    const QByteArray fingerprint = fingerprintOf(libraryPath(number));
    return mark.open(QFile::ReadOnly) && !fingerprint.isEmpty() && mark.readAll() == fingerprint;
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
    QDir(slotFolder(number)).removeRecursively();
}

QString verify(int number, const QStringList& only)
{
    return verifyFolder(slotFolder(number), only);
}

QString verifyFolder(const QString& path, const QStringList& only)
{
    QFile manifest(path + '/' + manifestName);
    if (!manifest.open(QFile::ReadOnly))
        return "缺少清单";
    std::vector<Chunk> chunks;
    bool hasLibrary = false;
    for (const QByteArray& line : manifest.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(' ');
        const QString name = QString::fromUtf8(fields[0]);
        bool sized = false;
        const qint64 size = fields.value(1).toLongLong(&sized);
        const QString file = path + '/' + name;
        if (!isLibraryName(name) || !sized || fields.size() != 2 + (size + chunkBytes - 1) / chunkBytes)
            return "清单有误";
        hasLibrary |= name == u"libondrel.so";
        if (!only.isEmpty() && !only.contains(name))
            continue;
        if (QFileInfo(file).size() != size)
            return name + " 校验未通过";
        for (qsizetype index = 2; index < fields.size(); ++index) {
            const qint64 offset = (index - 2) * chunkBytes;
            chunks.push_back(
                {QFile::encodeName(file), offset, std::min(chunkBytes, size - offset), fields[index], name});
        }
    }
    if (!hasLibrary)
        return "缺少 libondrel.so";
    for (const QString& name : only)
        if (std::ranges::none_of(chunks, [&name](const Chunk& chunk) { return chunk.name == name; }))
            return name + " 不在清单中";
    // Every start of a patch pays for this, so the chunks are checked side by side.
    std::atomic<size_t> next = 0;
    std::atomic<int> failed = -1;
    std::vector<std::jthread> workers;
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
    for (unsigned worker = 1; worker < std::min<size_t>(count, chunks.size()); ++worker)
        workers.emplace_back([&] { check(chunks, next, failed); });
    check(chunks, next, failed);
    workers.clear();
    return failed < 0 ? QString() : chunks[size_t(failed.load())].name + " 校验未通过";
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

QString libraryPath(int number)
{
    return slotFolder(number) + '/' + libraryName;
}

bool isLibraryName(const QString& name)
{
    static const QRegularExpression library(R"(^libondrel(_[a-z][a-z0-9_]{0,40})?\.so$)");
    return library.match(name).hasMatch();
}

} // namespace ondrel::PatchSlots
