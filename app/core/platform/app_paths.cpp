/*
 * Works out where this user's and this instance's files live, and makes each folder when its path
 * is asked for. The base is a standard location or a subfolder of ONDREL_DATA_DIR, and the
 * instance id is added to the folder's name, so that instances with different ids keep apart.
 */
#include "core/platform/app_paths.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>

namespace ondrel::AppPaths {

namespace {

QString privateFolder(const QString& path)
{
    // The permissions are set only on a folder made by this call; an existing one keeps its own.
    if (!QFileInfo::exists(path) && QDir().mkpath(path))
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QString ownFolder(QStandardPaths::StandardLocation location, const QString& nameInDataDir)
{
    const QString dataDir = qEnvironmentVariable("ONDREL_DATA_DIR");
    const QString base =
        dataDir.isEmpty() ? QStandardPaths::writableLocation(location) : QDir(dataDir).absoluteFilePath(nameInDataDir);
    const QString id = instanceId();
    // With ONDREL_INSTANCE_ID set to "2", the folder is "ondrel-2".
    return privateFolder(base + (id.isEmpty() ? "/ondrel" : "/ondrel-" + id));
}

} // namespace

QString instanceId()
{
    // The dot is encoded on top of the usual characters: "a/b.c" becomes "a%2Fb%2Ec".
    return QString::fromLatin1(QUrl::toPercentEncoding(qEnvironmentVariable("ONDREL_INSTANCE_ID"), {}, "."));
}

QString documents()
{
    return ownFolder(QStandardPaths::GenericDataLocation, "data");
}

QString cache()
{
    return ownFolder(QStandardPaths::GenericCacheLocation, "cache");
}

QString temporary()
{
    return privateFolder(cache() + "/tmp");
}

QString newTemporaryFile(const QString& suffix)
{
    // An empty suffix becomes "file", the fallback of `safeFileName`.
    return temporary() + '/' + QUuid::createUuid().toString(QUuid::Id128) + '.' + safeFileName(suffix);
}

QString safeFileName(const QString& name, const QString& fallback)
{
    // The greedy first part removes everything up to the last slash or backslash, the second part
    // any control character.
    static const QRegularExpression unsafe(R"(^.*[/\\]|[\x00-\x1f])", QRegularExpression::DotMatchesEverythingOption);
    QString last = QString(name).remove(unsafe).trimmed();
    // File systems take 255 bytes; the end holds the extension.
    while (last.size() > 200 || last.toUtf8().size() > 200)
        last = last.right(std::min<qsizetype>(last.size() - 1, 200));
    return last.isEmpty() || last == u"." || last == u".." ? fallback : last;
}

} // namespace ondrel::AppPaths
