/*
 * Runs the process-wide WebSocketManager against the test server's socket side and checks which
 * frames reach listeners and when the connection returns. The fixture counts acknowledged logins
 * and collects the data text of frames, while the far side pushes frames, drops connections or
 * falls silent. Most tests shrink the time scale before connecting, so that heartbeats and retries
 * come quickly.
 */
#include "core/common/clock.h"
#include "core/network/body_cipher.h"
#include "core/network/web_socket_manager.h"
#include "network/network_fixture.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace ondrel::test {

namespace {

class WebSocketTest : public NetworkTest {
protected:
    WebSocketTest()
    {
        socket.loginAcknowledged().listen(&owner, [this] { ++logins; });
        socket.messageStream().listen(&owner, [this](const Json& frame) { received.append(frame["data"].text()); });
    }

    WebSocketManager& socket = WebSocketManager::instance();
    devserver::Sockets& far = server.sockets();
    int logins = 0;
    QStringList received;
};

TEST_F(WebSocketTest, PassesOnGoodFramesInOrderAndOutlivesBadOnes)
{
    socket.connect();
    // A second call while the first is connecting must not open another connection; the accepted
    // count of 1 at the end proves it.
    socket.connect();
    EXPECT_TRUE(socket.isConnecting());
    WAIT_FOR(socket.isConnected());
    EXPECT_EQ(far.received(SocketCommand::Login).first()["data"]["accessToken"].text(), tokens.accessToken);

    const QJsonObject second = socketFrame(SocketCommand::Event, "second");
    far.push(me, SocketCommand::PrivateMessage, "first");
    for (const char* bad : {R"({"cmd":3,"da)", "hello", "", "[1]", R"({"encrypted":"AAAA"})", R"({"cmd":1,"data":{}})"})
        far.pushRaw(me, bad);
    // Five MiB of text in one frame: it must not reach the listeners, nor cost the connection.
    far.push(me, SocketCommand::Event, QString(5 << 20, 'x'));
    // The same frame is sealed twice: under a wrong key it is dropped, under the server's key it
    // arrives as "second".
    far.pushFrame(me, BodyCipher::seal(second, "sixteen other by"));
    far.pushFrame(me, BodyCipher::seal(second, server.bodyKey()));
    far.push(me, SocketCommand::GroupMessage, BodyCipher::seal(QJsonValue("third"), server.bodyKey()));

    // "third" was pushed last, so by now a bad frame that had slipped through would already be in
    // the list.
    WAIT_FOR(received.contains("third"));
    EXPECT_EQ(received, (QStringList{"first", "second", "third"}));
    EXPECT_EQ(far.acceptedCount(), 1);
}

TEST_F(WebSocketTest, StaysClosedWhenClosedOrSignedOut)
{
    setTimeScale(0.01);
    // Closes from inside the delivery of the first message, so "too late" must not be delivered
    // after it.
    socket.messageStream().listen(&owner, [this] { socket.close(); });
    socket.connect();
    WAIT_FOR(socket.isConnected());
    far.push(me, SocketCommand::ForcedOffline, "out");
    far.push(me, SocketCommand::PrivateMessage, "too late");
    WAIT_FOR(!far.isOnline(me));
    socket.checkAndReconnectOnResumed();
    await(SecureStorageHelper::clearTokens());
    // Even a forced connect must do nothing once the tokens are gone.
    await(socket.connect(true));

    EXPECT_FALSE(eventually([&] { return socket.isConnecting() || socket.isConnected(); }, scaled(10s)));
    EXPECT_TRUE(socket.isDisposed());
    EXPECT_EQ(received, QStringList{"out"});
}

TEST_F(WebSocketTest, ComesBackAfterADropAndOnAnExpiredToken)
{
    setTimeScale(0.01);
    socket.connect();
    WAIT_FOR(far.received(SocketCommand::Heartbeat).size() >= 2);
    server.accounts().expireTokens();
    const int before = logins;
    far.dropAll();
    WAIT_FOR(logins > before);
    // The token expired before the drop, so the new login needs one refresh, and no more.
    EXPECT_EQ(server.requestCount("/refreshToken"), 1);
    EXPECT_FALSE(socket.isReconnecting());
}

TEST_F(WebSocketTest, GivesUpOnSilenceBeforeAndAfterLogin)
{
    setTimeScale(0.01);
    socket.connect();
    WAIT_FOR(socket.isConnected());
    far.setSilent(true);
    const int before = far.acceptedCount();
    // Two more connections are needed: the first replaces the logged-in one that went silent, the
    // second replaces one whose login got no answer.
    WAIT_FOR(far.acceptedCount() >= before + 2);
    EXPECT_TRUE(socket.isReconnecting());
    far.setSilent(false);
    WAIT_FOR(socket.isConnected());
}

TEST_F(WebSocketTest, LeavesADomainThatNeverCompletesTheHandshake)
{
    setTimeScale(0.01);
    QTcpServer mute;
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost));
    int attempts = 0;
    QObject::connect(&mute, &QTcpServer::newConnection, &mute, [&] {
        // The first connection is held open without a handshake, later ones are closed at once, so
        // both kinds of failure count against this address.
        if (QTcpSocket* connection = mute.nextPendingConnection(); ++attempts > 1)
            connection->close();
    });
    qputenv("ONDREL_WS_URL", QString("ws://127.0.0.1:%1,%2").arg(mute.serverPort()).arg(far.url()).toUtf8());
    socket.connect();
    WAIT_FOR(socket.isConnected());
    EXPECT_GE(attempts, 3);
}

TEST_F(WebSocketTest, ReconnectsAfterASleep)
{
    // Only the sleep detector can notice this gap: the connection turns stale much later.
    setTimeScale(0.1);
    socket.connect();
    WAIT_FOR(logins == 1);
    // However fast the test's clock runs, a gap counts only past the least that the network is given.
    QThread::msleep(quint64(networkDeadline(15s).count()) + 100);
    WAIT_FOR(logins >= 2);
    EXPECT_THAT(loggedLines().filter("scheduleReconnect"), testing::IsEmpty());
}

} // namespace

} // namespace ondrel::test
