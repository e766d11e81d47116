#include "devserver/server.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace ondrel::devserver {

namespace {

QJsonObject readStateFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

bool Server::keepIn(const QString& path)
{
    m_stateFile = path;
    m_seedPrint = seedPrint();
    m_written.clear();
    const QJsonObject saved = readStateFile(path);
    const bool carriesOn = !saved.isEmpty() && saved["seed"].toString().toLatin1() == m_seedPrint;
    if (carriesOn) {
        m_unclaimed = saved;
        // A part may make states, which then claim their own data.
        for (qsizetype index = 0; index < m_kept.size(); ++index) {
            const KeptPart part = m_kept[index];
            if (m_unclaimed.contains(part.name))
                part.load(Json(m_unclaimed.take(part.name)));
        }
    }
    save();
    return carriesOn;
}

void Server::save()
{
    if (m_stateFile.isEmpty())
        return;
    QJsonObject data{{"seed", QString::fromLatin1(m_seedPrint)}};
    for (const KeptPart& part : std::as_const(m_kept))
        data[part.name] = part.save();
    const QByteArray bytes = QJsonDocument(data).toJson(QJsonDocument::Compact);
    if (bytes == m_written)
        return;
    // Written beside and then renamed, so that a server killed meanwhile leaves the file of the last request.
    QSaveFile file(m_stateFile);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        m_written = bytes;
    else
        qWarning("The devserver cannot write %s: %s", qPrintable(m_stateFile), qPrintable(file.errorString()));
}

void Server::keep(const QString& name, std::function<QJsonValue()> save, std::function<void(const Json&)> load)
{
    if (m_unclaimed.contains(name))
        load(Json(m_unclaimed.take(name)));
    m_kept.append({name, std::move(save), std::move(load)});
}

/// The address and the routes that seeding added: the files of the demonstration data among them, which a state file
/// names but does not hold.
QByteArray Server::seedPrint() const
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(m_apiUrl.toUtf8() + '\n');
    for (const Route& route : m_routes)
        hash.addData(route.method + ' ' + route.segments.join('/').toUtf8() + '\n');
    return hash.result().toHex();
}

} // namespace ondrel::devserver
