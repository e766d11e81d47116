/*
 * Runs the meeting media server as a Node child process and gives it orders over HTTP. The
 * constructor already opens the listening socket, so the address is known before the process
 * exists; the first connection or order starts the child, which inherits that socket. The methods
 * for rooms and participants build a JSON body and pass it to `order`, which signs a token, blocks
 * for the answer and turns a failure into a Refusal. The destructor ends the child.
 */
#include "devserver/media_server.h"

#include "core/common/clock.h"
#include "devserver/http.h"

#include <QJsonArray>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace ondrel::devserver {

namespace {

// Applies to connecting and to each wait for data separately, so a whole order may take longer.
constexpr int orderTimeoutMs = 10000;

/// A listening socket on a free loopback port, not handed to other children.
std::pair<int, quint16> listenOnLoopback()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, which lets `bind` pick a free one; `getsockname` then reads back which it
    // was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 64) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0)
            ::close(fd);
        throw Error("the media server found no free port");
    }
    return {fd, ntohs(address.sin_port)};
}

} // namespace

MediaServer::MediaServer()
{
    std::tie(m_listener, m_port) = listenOnLoopback();
    // Connections wait in the socket's queue until the program takes them.
    m_firstConnection = std::make_unique<QSocketNotifier>(m_listener, QSocketNotifier::Read);
    // The notifier accepts nothing: the connection that wakes it stays queued for the child.
    QObject::connect(m_firstConnection.get(), &QSocketNotifier::activated, [this] { start(); });
    // Every client of a stand-in that is gone fails only with a reset connection, so its end is said here.
    QObject::connect(&m_process, &QProcess::finished, [](int code, QProcess::ExitStatus status) {
        if (status == QProcess::CrashExit)
            qWarning("The media server was ended by signal %d (%s)", code, strsignal(code));
        else
            qWarning("The media server exited with status %d", code);
    });
}

MediaServer::~MediaServer()
{
    // Disconnected first, so that an ending asked for here is not reported as an unexpected one.
    QObject::disconnect(&m_process, &QProcess::finished, nullptr, nullptr);
    if (isRunning()) {
        // It ends when its standard input does.
        m_process.closeWriteChannel();
        // After three seconds it is killed, and the second wait lets QProcess collect it before it
        // is destroyed.
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    ::close(m_listener);
}

QString MediaServer::url() const
{
    return QString("ws://127.0.0.1:%1").arg(m_port);
}

QString MediaServer::token(const MeetingGrant& grant) const
{
    // Signed with the keys that `start` hands to the child in its environment.
    return signMeetingToken(grant, m_keys, nowMs());
}

void MediaServer::setPingTimes(int interval, int timeout)
{
    // The times travel on the child's command line, so a later change would not reach it.
    if (isRunning())
        throw Error("the media server has started already");
    m_pingInterval = interval;
    m_pingTimeout = timeout;
}

void MediaServer::start()
{
    // A waiting connection keeps the socket readable, so the notifier would fire again and again
    // until the child accepts it.
    m_firstConnection->setEnabled(false);
    // Every order comes through here: nothing happens while the child runs, and one that has ended
    // is started anew.
    if (isRunning())
        return;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NODE_PATH", ONDREL_MEDIA_SERVER_MODULES);
    environment.insert("MEDIA_SERVER_API_KEY", m_keys.key);
    environment.insert("MEDIA_SERVER_API_SECRET", QString::fromLatin1(m_keys.secret));
    m_process.setProcessEnvironment(environment);
    const int listener = m_listener;
    // Runs in the child before it executes node. Clearing the close-on-exec flag there lets the
    // descriptor named by "--fd" survive, while this process keeps the flag on its own.
    m_process.setChildProcessModifier([listener] { ::fcntl(listener, F_SETFD, 0); });
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The destructor relies on "--exit-with-stdin". The pipe also closes if this program dies, so
    // the child gets the same sign then.
    m_process.start("node", {ONDREL_MEDIA_SERVER_SCRIPT, QString("--fd=%1").arg(listener),
                             QString("--ping-interval=%1").arg(m_pingInterval),
                             QString("--ping-timeout=%1").arg(m_pingTimeout), "--exit-with-stdin"});
    if (!m_process.waitForStarted())
        throw Error("the media server did not start: " + m_process.errorString());
}

Json MediaServer::order(const QString& call, QJsonObject body)
{
    start();
    // Each order carries a fresh administrator's token for the room in its body, with a lifetime
    // of one minute.
    MeetingGrant grant{.room = body.value("room").toString(), .roomAdmin = true, .lifetime = std::chrono::minutes(1)};
    const QByteArray content = Json(body).toUtf8();
    // "Connection: close" makes the end of the connection the end of the answer, so the loop below
    // needs no length. The announced length counts UTF-8 bytes, not characters.
    const QByteArray request = "POST /admin/" + call.toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                               "Authorization: Bearer " + token(grant).toLatin1() + "\r\n" +
                               "Content-Type: application/json\r\nConnection: close\r\n" +
                               "Content-Length: " + QByteArray::number(content.size()) + "\r\n\r\n" + content;
    // A plain blocking exchange: the handlers that give these orders answer at once, and the media server needs
    // nothing from this thread meanwhile.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_port);
    if (!socket.waitForConnected(orderTimeoutMs))
        throw Refusal("媒体服务器无法连接: " + socket.errorString());
    socket.write(request);
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(orderTimeoutMs))
        answer += socket.readAll();
    // The socket may have left the connected state with bytes still unread.
    answer += socket.readAll();
    const qsizetype split = answer.indexOf("\r\n\r\n");
    const QList<QByteArray> statusLine = answer.left(answer.indexOf("\r\n")).split(' ');
    // "HTTP/1.1 200 OK" gives 200. An empty answer gives 0, which is reported as no answer at all.
    const int status = statusLine.value(1).toInt();
    const QByteArray text = split < 0 ? QByteArray() : answer.mid(split + 4);
    if (status != 200)
        throw Refusal(QString("媒体服务器拒绝了 %1: %2").arg(call, status ? QString::fromUtf8(text) : "没有回答"));
    return Json::parse(text);
}

void MediaServer::createRoom(const QString& room, int maxParticipants)
{
    order("createRoom", {{"room", room}, {"maxParticipants", maxParticipants}});
}

void MediaServer::endRoom(const QString& room)
{
    order("deleteRoom", {{"room", room}});
}

void MediaServer::removeParticipant(const QString& room, const QString& identity)
{
    order("removeParticipant", {{"room", room}, {"identity", identity}});
}

void MediaServer::updateParticipant(const QString& room, const QString& identity, const std::optional<QString>& name,
                                    const std::optional<QString>& metadata)
{
    // An absent name or metadata is left out of the body, while an empty text is still sent, so
    // the two remain distinct.
    QJsonObject body{{"room", room}, {"identity", identity}};
    if (name)
        body["name"] = *name;
    if (metadata)
        body["metadata"] = *metadata;
    order("updateParticipant", body);
}

void MediaServer::sendData(const QString& room, const QString& text, const QStringList& identities)
{
    order("sendData",
          {{"room", room}, {"data", text}, {"destinationIdentities", QJsonArray::fromStringList(identities)}});
}

void MediaServer::cutSignal(const QString& room, const QString& identity, Cut cut)
{
    order("cutSignal", {{"room", room}, {"identity", identity}, {"mode", cut == Cut::Stall ? "stall" : "close"}});
}

void MediaServer::delayTrackSetting(const QString& room, const QString& identity, std::chrono::milliseconds delay)
{
    // Sent as a plain number: a delay of two seconds becomes 2000.
    order("delayTrackSetting", {{"room", room}, {"identity", identity}, {"ms", qint64(delay.count())}});
}

QList<Json> MediaServer::participants(const QString& room)
{
    // The only order here whose answer is used; the others just need it to succeed.
    return order("listParticipants", {{"room", room}})["participants"].items();
}

} // namespace ondrel::devserver
