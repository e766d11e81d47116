#include "core/platform/patch_slots.h"

#include "core/common/log.h"
#include "core/platform/app_paths.h"

#include <QDir>
#include <QRegularExpression>

#include <openssl/evp.h>

#include <memory>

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

/// Through OpenSSL, which uses the processor's SHA instructions: every start of a patch pays for this.
QByteArray sha256Of(const QString& path)
{
    QFile file(path);
    if (!file.open(QFile::ReadOnly))
        return {};
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return {};
    const qint64 size = file.size();
    const uchar* bytes = size > 0 ? file.map(0, size) : nullptr;
    if (size > 0 && (bytes == nullptr || EVP_DigestUpdate(context.get(), bytes, size_t(size)) != 1))
        return {};
    QByteArray digest(32, Qt::Uninitialized);
    unsigned length = 0;
    if (EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char*>(digest.data()), &length) != 1)
        return {};
    return digest.toHex();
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
    if (!mark.open(QFile::WriteOnly))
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
    QDir(slotFolder(number)).removeRecursively();
}

QString verify(int number)
{
    const QString path = slotFolder(number);
    QFile manifest(path + '/' + manifestName);
    if (!manifest.open(QFile::ReadOnly))
        return "缺少清单";
    bool hasLibrary = false;
    for (const QByteArray& line : manifest.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QString name = QString::fromUtf8(line.mid(65));
        if (line.size() < 66 || line[64] != ' ' || !isLibraryName(name))
            return "清单有误";
        if (sha256Of(path + '/' + name) != line.left(64))
            return name + " 校验未通过";
        hasLibrary |= name == u"libondrel.so";
    }
    return hasLibrary ? QString() : "缺少 libondrel.so";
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
