#include "core/platform/patch_slots.h"

#include "core/common/cores.h"
#include "core/common/crypto.h"
#include "core/common/log.h"
#include "core/common/signature.h"
#include "core/platform/app_paths.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <latch>
#include <thread>

namespace ondrel::PatchSlots {

namespace {

constexpr char badList[] = "bad";
constexpr char confirmedMark[] = "confirmed";
constexpr char endedByOthersMark[] = "ended-by-others";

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

struct Manifest {
    /// The names in the bundle's order.
    QStringList names;
    QHash<QString, Listed> listed;
};

/// The manifest's lines, or none with `problem`.
std::optional<Manifest> readManifest(const QByteArray& text, QString& problem)
{
    if (text.isNull()) {
        problem = "缺少清单";
        return std::nullopt;
    }
    Manifest manifest;
    for (const QByteArray& line : text.split('\n')) {
        if (line.isEmpty())
            continue;
        QList<QByteArray> fields = line.split(' ');
        const QString name = QString::fromUtf8(fields[0]);
        bool sized = false;
        const qint64 size = fields.value(1).toLongLong(&sized);
        if (!isLibraryName(name) || manifest.listed.contains(name) || !sized || size < 0 ||
            fields.size() != 2 + (size + chunkBytes - 1) / chunkBytes) {
            problem = "清单有误";
            return std::nullopt;
        }
        manifest.names.append(name);
        manifest.listed.insert(name, {size, fields.mid(2)});
    }
    if (!manifest.listed.contains(libraryName)) {
        problem = "缺少 libondrel.so";
        return std::nullopt;
    }
    return manifest;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

/// The SHA-256 of the patch's manifest as its signature names it; none with `problem` unless the signature that came
/// with it verifies against the key, for this version and this number.
std::optional<QByteArray> signedManifestHash(int number, QString& problem)
{
    const QByteArray key = publicKey();
    const QList<QByteArray> lines = contentOf(folderOf(number) + '/' + signatureName).split('\n');
    const QByteArray expected = QByteArray(ONDREL_VERSION ":") + QByteArray::number(number) + ':';
    const QByteArray hash = lines[0].mid(expected.size());
    if (key.isEmpty())
        problem = "没有补丁公钥";
    else if (lines.size() < 2 || !lines[0].startsWith(expected) || !isSha256(hash) ||
             !verifyEd25519(key, lines[0], QByteArray::fromBase64(lines[1])))
        problem = "补丁签名无效";
    else
        return hash;
    return std::nullopt;
}

struct Chunk {
    int file = -1;
    qint64 offset = 0;
    qint64 size = 0;
    QByteArray expected;
    QString name;
};

/// The SHA-256 in hexadecimal of `size` bytes of the file from `offset`, or empty when they cannot all be read.
QByteArray hashOfRange(int file, qint64 offset, qint64 size)
{
    // Read a piece at a time into a buffer that stays in the core's cache: a buffer of a whole chunk would be faulted
    // in page by page, and the copy into it would go through memory.
    char piece[64 * 1024];
    const LibCrypto* crypto = libCrypto();
    SHA256_CTX context;
    if (crypto == nullptr || crypto->SHA256_Init(&context) != 1)
        return {};
    for (qint64 got = 0; got < size;) {
        const ssize_t read = pread(file, piece, size_t(std::min<qint64>(sizeof piece, size - got)), offset + got);
        if (read <= 0)
            return {};
        crypto->SHA256_Update(&context, piece, size_t(read));
        got += read;
    }
    unsigned char digest[SHA256_DIGEST_LENGTH];
    if (crypto->SHA256_Final(digest, &context) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex();
}

/// Reads and hashes its share of the chunks.
void check(const std::vector<Chunk>& chunks, std::atomic<size_t>& next, std::atomic<int>& failed)
{
    for (size_t index = next++; index < chunks.size() && failed < 0; index = next++) {
        const Chunk& chunk = chunks[index];
        if (hashOfRange(chunk.file, chunk.offset, chunk.size) != chunk.expected)
            failed = int(index);
    }
}

/// `problem`, unless `proof` finds one of its own, which comes first: what was not signed is said to be so.
QString unprovedOr(const std::function<QString()>& proof, const QString& problem)
{
    const QString unproved = proof ? proof() : QString();
    return unproved.isEmpty() ? problem : unproved;
}

/// Empty when each open file is byte for byte its line of the manifest, and was not changed while it was read, and
/// when `proof`, which the calling thread runs before it hashes, finds nothing; its problem comes first.
QString checkOpen(const QList<std::pair<QString, int>>& files, const Manifest& manifest,
                  const std::function<QString()>& proof = {})
{
    std::vector<Chunk> chunks;
    QByteArrayList fingerprints;
    for (const auto& [name, file] : files) {
        const auto listed = manifest.listed.constFind(name);
        if (listed == manifest.listed.cend())
            return unprovedOr(proof, name + " 不在清单中");
        struct stat status{};
        if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size != listed->size)
            return unprovedOr(proof, name + " 校验未通过");
        fingerprints.append(fingerprintOf(file));
        for (qsizetype index = 0; index < listed->chunks.size(); ++index) {
            const qint64 offset = index * chunkBytes;
            chunks.push_back({file, offset, std::min(chunkBytes, listed->size - offset), listed->chunks[index], name});
        }
    }
    // Every start of a patch pays for its library's check, so the chunks are checked side by side, by a few threads.
    // They are all made before any of them loads the hashing's library, since no thread can be made while the loader
    // is loading.
    std::latch made(1);
    std::atomic<size_t> next = 0;
    std::atomic<int> failed = -1;
    std::vector<std::jthread> workers;
    const size_t count = std::clamp(usableCores(), 1, 4);
    for (size_t worker = 1; worker < std::min(count, chunks.size()); ++worker)
        workers.push_back(startOffThisCore([&] {
            made.wait();
            check(chunks, next, failed);
        }));
    made.count_down();
    // Whatever its problem, the rest need not be hashed.
    const QString unproved = unprovedOr(proof, {});
    if (!unproved.isEmpty())
        next = chunks.size();
    check(chunks, next, failed);
    workers.clear();
    if (!unproved.isEmpty())
        return unproved;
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

/// Whether the process has no thread but this one: a child forked beside others could find a lock held for good.
bool isOnlyThread()
{
    QFile status("/proc/self/stat");
    const QByteArray text = status.open(QFile::ReadOnly) ? status.readAll() : QByteArray();
    // The fields after the program's name, which may hold spaces: the 20th of all is the number of threads.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.value(17) == "1";
}

/// What `check` finds, found by a child process while this one runs `meanwhile`. Threads of this process would slow
/// down its loader there, which must reach every core that runs one of them at each change of the mappings (seen: a
/// quarter longer with four threads hashing). Checked here instead when the process has other threads, when no child
/// can be made, and when the child gives no finding: one killed from outside proves nothing against the patch.
QString checkedAside(const std::function<QString()>& check, const std::function<void()>& meanwhile)
{
    int ends[2];
    const bool piped = isOnlyThread() && pipe2(ends, O_CLOEXEC) == 0;
    const pid_t program = getpid();
    const pid_t child = piped ? fork() : -1;
    if (child < 0 && piped) {
        close(ends[0]);
        close(ends[1]);
    }
    if (child < 0) {
        meanwhile();
        return check();
    }
    if (child == 0) {
        close(ends[0]);
        // It has nothing to say to a program that has ended.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != program)
            _exit(1);
        try {
            // Marked, so that a check that found nothing is told from one that never ended.
            const QByteArray found = '=' + check().toUtf8();
            for (qsizetype sent = 0; sent < found.size();) {
                const ssize_t wrote = write(ends[1], found.constData() + sent, size_t(found.size() - sent));
                if (wrote < 0 && errno == EINTR)
                    continue;
                if (wrote <= 0)
                    _exit(1);
                sent += wrote;
            }
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    close(ends[1]);
    keepProcessOffCore(child, currentCore());
    meanwhile();
    QByteArray found;
    char piece[1024];
    ssize_t got = 0;
    while ((got = read(ends[0], piece, sizeof piece)) > 0 || (got < 0 && errno == EINTR))
        found.append(piece, std::max<ssize_t>(got, 0));
    close(ends[0]);
    int status = 0;
    pid_t waited = 0;
    while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    if (got == 0 && waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && found.startsWith('='))
        return QString::fromUtf8(found.mid(1));
    return check();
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

QByteArray publicKey()
{
    const QString text = qEnvironmentVariable("ONDREL_PATCH_KEY", QString::fromUtf8(ONDREL_PATCH_KEY)).trimmed();
    const auto key = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return key && key.decoded.size() == 32 ? key.decoded : QByteArray();
}

namespace {

/// The whole patches that have not failed, the newest first; none without a key.
QList<int> candidates()
{
    QList<int> numbers;
    const QList<int> bad = badNumbers();
    for (const QString& name : QDir(folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const int number = name.toInt(&isNumber);
        if (isNumber && number > 0 && !bad.contains(number))
            numbers.append(number);
    }
    if (publicKey().isEmpty())
        return {};
    std::ranges::sort(numbers, std::greater());
    return numbers;
}

} // namespace

std::optional<int> newestUnproved()
{
    const QList<int> numbers = candidates();
    return numbers.isEmpty() ? std::nullopt : std::optional(numbers.first());
}

std::optional<int> newest()
{
    for (const int number : candidates()) {
        QString problem;
        if (signedManifestHash(number, problem))
            return number;
        discard(number, problem);
    }
    return std::nullopt;
}

bool isConfirmed(int number)
{
    return QFileInfo::exists(folderOf(number) + '/' + confirmedMark);
}

void confirm(int number)
{
    if (QFile mark(folderOf(number) + '/' + confirmedMark); !mark.open(QFile::WriteOnly))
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

void discard(int number, const QString& reason)
{
    debugLog("[Patch] 补丁 %1 已删除: %2", QString::number(number), reason);
    QDir(folderOf(number)).removeRecursively();
}

bool endedByOthersBefore(int number)
{
    const QString mark = folderOf(number) + '/' + endedByOthersMark;
    if (QFileInfo::exists(mark))
        return true;
    if (QFile file(mark); !file.open(QFile::WriteOnly))
        debugLog("[Patch] 无法记录补丁 %1 的中断", QString::number(number));
    return false;
}

namespace {

int openProved(const QString& folder, const QString& name, const QByteArray& manifest, QString& problem,
               const std::function<void()>& meanwhile, const std::function<QString()>& proof)
{
    const std::optional<Manifest> listed = readManifest(manifest, problem);
    if (!listed) {
        problem = unprovedOr(proof, problem);
        return -1;
    }
    const int file = openRead(folder + '/' + name);
    if (file < 0) {
        problem = unprovedOr(proof, name + " 校验未通过");
        return -1;
    }
    const auto check = [&] { return checkOpen({{name, file}}, *listed, proof); };
    problem = meanwhile ? checkedAside(check, meanwhile) : check();
    if (problem.isEmpty())
        return file;
    close(file);
    return -1;
}

} // namespace

int openChecked(const QString& folder, const QString& name, const QByteArray& manifest, QString& problem)
{
    return openProved(folder, name, manifest, problem, {}, {});
}

int openLibrary(int number, QByteArray& manifest, QString& problem, const std::function<void()>& meanwhile)
{
    // The manifest is read before it proves only to share out the library's chunks: its signature is verified beside
    // the hashing, and nothing holds unless it verifies.
    const QByteArray text = contentOf(folderOf(number) + '/' + manifestName);
    const auto proof = [number, &text]() -> QString {
        QString unsigned_;
        const std::optional<QByteArray> signedHash = signedManifestHash(number, unsigned_);
        if (!signedHash)
            return unsigned_;
        return sha256(text.constData(), text.size()) == *signedHash ? QString() : QString("补丁与签名不符");
    };
    const int library = openProved(folderOf(number), libraryName, text, problem, meanwhile, proof);
    if (library >= 0)
        manifest = text;
    return library;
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
    QByteArray manifest;
    QString problem;
    const int library = openLibrary(number, manifest, problem);
    if (library < 0)
        return problem;
    close(library);
    const std::optional<Manifest> listed = readManifest(manifest, problem);
    for (const QString& name : listed->names) {
        if (name == libraryName)
            continue;
        const int module = openChecked(folderOf(number), name, manifest, problem);
        if (module < 0)
            return problem;
        close(module);
    }
    return {};
}

QByteArray bundleHeader(const QString& name, qint64 size)
{
    return name.toUtf8() + ' ' + QByteArray::number(size) + '\n';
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
    const LibCrypto* crypto = libCrypto();
    if (crypto == nullptr || crypto->SHA256_Init(&context) != 1 ||
        crypto->SHA256_Update(&context, bytes, size_t(size)) != 1 || crypto->SHA256_Final(digest, &context) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex();
}

bool isSha256(QByteArrayView text)
{
    return text.size() == 64 && std::ranges::all_of(text, [](char digit) {
               return (digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f');
           });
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
