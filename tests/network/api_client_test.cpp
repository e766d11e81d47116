#include "core/common/owned.h"
#include "core/common/process_wide.h"
#include "core/network/app_env.h"
#include "core/network/body_cipher.h"
#include "core/network/endpoint_rules.h"
#include "core/network/multi_account_manager.h"
#include "network/network_fixture.h"

#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>

namespace ondrel::test {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ApiClientTest : public NetworkTest {};
class TokenRefreshTest : public NetworkTest {};

const QString connectionFailed = "网络连接异常，请检查网络设置";
const QString underMaintenance = "服务器正在维护中，请稍后再试";

TEST_F(ApiClientTest, UnwrapsSuccesses)
{
    const QJsonObject secret{{"a", 1}};
    const QJsonObject large{{"text", QString(200'000, u'长')}};
    const auto envelope = [](const QJsonValue& data) { return Response::ok(data).body; };
    const std::pair<QByteArray, Json> cases[] = {
        {R"({"code":200,"data":[1]})", Json::parse("[1]")},
        {R"({"code":0,"data":false})", Json::parse("false")},
        {R"({"code":200,"data":null,"x":1})", Json::parse(R"({"code":200,"data":null,"x":1})")},
        {"[7]", Json::parse("[7]")},
        {"pong", Json(QJsonValue("pong"))},
        {"", Json()},
        {envelope(BodyCipher::seal(secret, server.bodyKey())), secret},
        {envelope(large), large},
    };
    for (const auto& [body, expected] : cases) {
        server.faults().respond("/x", {.body = body});
        EXPECT_EQ(await(api.get("/x")), expected);
    }
    EXPECT_THAT(toasts, IsEmpty());
}

TEST_F(ApiClientTest, FailsWithTheTextForTheUser)
{
    const struct {
        Response response;
        QString message;
        std::optional<int> code;
    } cases[] = {
        {{.body = R"({"code":4606,"message":"甲","msg":"乙"})"}, "甲", 4606},
        {{.body = R"({"code":500,"msg":"乙"})"}, "乙", 500},
        {{.body = R"({"code":500})"}, "网络请求失败", 500},
        {{.body = R"({"data":1})"}, "网络请求失败"},
        {{.body = R"({"code":200,"data":{"encrypted":"AAAA"}})"}, "网络请求失败"},
        {{.status = 403, .body = R"({"code":9,"message":"丙"})"}, "丙", 9},
        {{.status = 500, .body = R"({"code":200,"data":1})"}, connectionFailed},
        {{.status = 404, .body = "no"}, connectionFailed},
        {{.status = 502}, underMaintenance},
        {{.status = 504, .body = R"({"code":9})"}, underMaintenance},
        {{.body = "[1]", .breaksOff = true}, connectionFailed},
    };
    for (const auto& [response, message, code] : cases) {
        SCOPED_TRACE(response.body.toStdString());
        server.faults().respond("/x", response);
        const ApiException failure = failureOf(api.post("/x"));
        EXPECT_EQ(failure.message(), message);
        EXPECT_EQ(failure.code(), code);
        EXPECT_EQ(failureOf(api.post("/x", {}, {.showToast = false})).message(), message);
        EXPECT_THAT(std::exchange(toasts, {}), ElementsAre(message));
    }
}

TEST_F(ApiClientTest, ToastsOnlyWhileItsCallerWaits)
{
    struct Page : QObject {
        Task<> show(Task<Json> request) { co_await request; }
        Task<> showThrough(Task<Json> request) { co_await orElse(request); }
    };
    const struct {
        const char* what;
        Task<> (Page::*awaits)(Task<Json>);
        bool closes;
        bool toasts;
    } cases[] = {
        {"an open page", &Page::show, false, true},
        {"a closed page", &Page::show, true, false},
        {"a closed page, through a coroutine without owner", &Page::showThrough, true, false},
        {"nobody, yet", nullptr, false, true},
    };
    server.faults().fail("/x", "坏了");
    for (const auto& [what, awaits, closes, toasts] : cases) {
        SCOPED_TRACE(what);
        server.faults().stall("/x", 1);
        auto page = makeOwned<Page>();
        const Task<Json> request = api.post("/x");
        if (awaits)
            (page.get()->*awaits)(request);
        WAIT_FOR(server.faults().stalledCount() == 1);
        if (closes)
            page.reset();
        server.faults().release();
        WAIT_FOR(!request.isRunning());
        EXPECT_EQ(std::exchange(this->toasts, {}), toasts ? QStringList{"坏了"} : QStringList());
    }
}

TEST_F(ApiClientTest, RefusesAWrongKindWithoutAToastAndAnUnsafePathWithoutARequest)
{
    EXPECT_EQ(await(api.get("/user/self", {.expect = Expect::Object}))["id"].integer(), me);
    EXPECT_THROW(await(api.get("/user/self", {.expect = Expect::List})), ApiException);
    EXPECT_THAT(toasts, IsEmpty());
    EXPECT_THROW(await(api.get(Path("/user/self").segment(".."))), ApiException);
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(ApiClientTest, SendsMethodPathQueryAndBody)
{
    const auto echo = [](const Request& request) {
        return QJsonArray{QString(request.method), request.args[0], request.query.value(), request.body.value()};
    };
    server.post("/x/{id}", echo);
    server.put("/x/{id}", echo);
    server.remove("/x/{id}", echo);
    const Path path = Path("/x?a=1").segment("a/b 中").with("q", "+&=%41");
    const QJsonObject query{{"a", "1"}, {"q", "+&=%41"}};
    const QJsonArray body{1, 2};

    EXPECT_EQ(await(api.post(path)), Json(QJsonArray{"POST", "a/b 中", query, QJsonValue()}));
    EXPECT_EQ(await(api.put(path)), Json(QJsonArray{"PUT", "a/b 中", query, QJsonValue()}));
    EXPECT_EQ(await(api.remove(path, body)), Json(QJsonArray{"DELETE", "a/b 中", query, body}));
    EXPECT_EQ(failureOf(api.get(path)).code(), 404);
}

TEST_F(ApiClientTest, PathsDecideOnTokenAndCipher)
{
    const struct {
        const char* path;
        bool token;
        bool cipher;
    } cases[] = {
        {"/login", false, false},
        {"/loginSms?a=1", false, false},
        {"/captcha/img", false, false},
        {"/qrLogin/status/7", false, false},
        {"/qrLogin/confirm", true, false},
        {"/user/find?name=/captcha/", true, false},
        {"/message/send", true, true},
        {"/user/payPassword/set", true, true},
        {"/transfer/send", true, true},
        {"/user/update?a=1", true, true},
        {"/user/updateUserSetting", true, false},
    };
    server.faults().answer(devserver::anyPath, 1);
    const QJsonObject body{{"password", "secret"}};
    for (const auto& [path, token, cipher] : cases) {
        await(api.post(path, body));
        const Request seen = server.lastRequest();
        EXPECT_EQ(seen.token, token ? tokens.accessToken : QString()) << path;
        EXPECT_EQ(seen.rawBody.contains("secret"), !cipher) << path;
        EXPECT_EQ(seen.body, Json(body)) << path;
    }
}

TEST_F(ApiClientTest, NamesAMissingSettingAndSendsNothing)
{
    qputenv("ONDREL_BODY_KEY", "not a key");
    EXPECT_TRUE(failureOf(api.post("/message/send", QJsonObject{{"a", 1}})).message().contains("ONDREL_BODY_KEY"));
    qputenv("ONDREL_API_URL", "");
    EXPECT_TRUE(failureOf(api.get("/user/self")).message().contains("ONDREL_API_URL"));
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(ApiClientTest, AsksForLoginOnlyWhenATokenIsStored)
{
    server.faults().fail("/x", "whatever", 400);
    EXPECT_EQ(failureOf(api.get("/x")).message(), "请先登录");
    await(SecureStorageHelper::clearTokens());
    EXPECT_EQ(failureOf(api.get("/user/self")).message(), "请先登录");
    EXPECT_THAT(toasts, ElementsAre("请先登录"));
    EXPECT_EQ(loginRequests, 1);
}

TEST_F(ApiClientTest, MovesOnceToTheNextDomain)
{
    devserver::Server unavailable;
    unavailable.faults().failWithStatus(devserver::anyPath, 503);
    qputenv("ONDREL_API_URL",
            QString("http://%1, %2/,%3").arg(deadHost, unavailable.apiUrl(), server.apiUrl()).toUtf8());

    EXPECT_EQ(failureOf(api.get("/user/self")).message(), underMaintenance);
    const Task<Json> first = api.get("/user/self");
    const Task<Json> second = api.get("/user/self");
    EXPECT_EQ(await(first), await(second));
    EXPECT_EQ(AppEnv::apiUrl(), server.apiUrl());
}

TEST_F(ApiClientTest, DoesNotRepeatAChangeThatMayHaveArrived)
{
    qputenv("ONDREL_API_URL", (server.apiUrl() + ',' + server.apiUrl()).toUtf8());
    server.faults().drop("/dropped");
    EXPECT_EQ(failureOf(api.post("/dropped")).message(), connectionFailed);
    server.faults().stall("/stalled");
    setTimeScale(0.01);
    for (const auto& call : {api.post("/stalled"), api.post("/stalled", QJsonObject()), api.get("/stalled")})
        EXPECT_EQ(failureOf(call).message(), "网络连接超时，请重试");
    EXPECT_EQ(server.requestCount(), 4);
}

TEST_F(ApiClientTest, AnAnswerCutShortFailsThoughItParsesAndQtCallsItWhole)
{
    // The answer comes while the request is still going out, and the connection closes once the request is in: a
    // loaded machine's timing, under which Qt is apt to end the reply without an error.
    QTcpServer hasty;
    ASSERT_TRUE(hasty.listen(QHostAddress::LocalHost));
    QObject::connect(&hasty, &QTcpServer::pendingConnectionAvailable, &hasty, [&] {
        QTcpSocket* socket = hasty.nextPendingConnection();
        auto unread = std::make_shared<std::optional<qint64>>();
        auto head = std::make_shared<QByteArray>();
        QObject::connect(socket, &QIODevice::readyRead, socket, [socket, unread, head] {
            const QByteArray bytes = socket->readAll();
            if (!*unread) {
                *head += bytes;
                const qsizetype end = head->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray length = head->mid(head->indexOf("Content-Length: ") + 16).split('\r').first();
                *unread = length.toLongLong() - (head->size() - end - 4);
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 9\r\n\r\n[7]");
            } else {
                **unread -= bytes.size();
            }
            if (**unread <= 0)
                socket->disconnectFromHost();
        });
    });
    qputenv("ONDREL_API_URL", "http://127.0.0.1:" + QByteArray::number(hasty.serverPort()));
    const QJsonObject large{{"text", QString(3 << 20, 'x')}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(failureOf(api.post("/x", large)).message(), connectionFailed);
}

TEST_F(ApiClientTest, AnAnswerThatTricklesFailsAtTheDeadlineOfTheWhole)
{
    setTimeScale(0.01);
    // Each byte comes well within the time that the server may stay silent, but the answer would take minutes.
    server.faults().trickle(devserver::anyPath, 300ms);
    const std::function<Task<Json>()> calls[] = {
        [&] { return api.get("/user/self"); },
        [&] { return api.post("/message/history", QJsonObject{{"sessionId", "p2p_1_2"}}); },
        [&] { return api.uploadFile(writeFile(homeDir() + "/a.txt", "a"), "/file/upload"); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(failureOf(call()).message(), "网络连接超时，请重试");
}

/// How much the memory of this process has grown at its peak since `start` was called.
class PeakGrowth {
public:
    PeakGrowth()
    {
        // Resets the peak to what is resident now.
        QFile clear("/proc/self/clear_refs");
        EXPECT_TRUE(clear.open(QIODevice::WriteOnly) && clear.write("5") == 1);
        clear.close();
        m_start = field("VmRSS:");
    }

    qint64 bytes() const { return field("VmHWM:") - m_start; }

private:
    static qint64 field(const char* name)
    {
        for (const QString& line : QString::fromLatin1(readFile("/proc/self/status")).split('\n'))
            if (line.startsWith(QLatin1String(name)))
                return line.section(' ', 1, -1, QString::SectionSkipEmpty).section(' ', 0, 0).toLongLong() << 10;
        return 0;
    }

    qint64 m_start = 0;
};

TEST_F(ApiClientTest, RefusesAnAnswerLargerThanItsKindAllowsWithoutHoldingIt)
{
    const qint64 ordinary = EndpointRules::maxReplyBytes("/x");
    ASSERT_LT(ordinary, EndpointRules::maxReplyBytes("/home/bootstrap"));

    server.faults().flood("/x", 100 << 20);
    const PeakGrowth growth;
    EXPECT_EQ(failureOf(api.get("/x")).message(), "网络请求失败");
    // What is held is bounded by the limit, whatever the answer's length. The sanitizers keep freed memory in
    // quarantine, so there the pieces already let go of would count too.
#if !__has_feature(address_sanitizer)
    EXPECT_LT(growth.bytes(), 2 * ordinary);
#endif
    EXPECT_LT(server.requestCount(), 2);

    // An announced length is refused as it is announced; a synchronisation may answer with more.
    const QByteArray above = Response::ok(QString(ordinary, 'x')).body;
    server.faults().respond(devserver::anyPath, {.body = above});
    EXPECT_EQ(failureOf(api.get("/x")).message(), "网络请求失败");
    EXPECT_EQ(await(api.get("/home/bootstrap")).text().size(), ordinary);
}

TEST_F(ApiClientTest, SendsAPurchaseOnceEvenWhenTheServerIsUnavailable)
{
    qputenv("ONDREL_API_URL", (server.apiUrl() + ',' + server.apiUrl()).toUtf8());
    for (const char* path : {"/goodsOrder/purchase", "/goodsOrder/purchase/group", "/vip/commodity/purchase",
                             "/memberOrder/purchaseVip"}) {
        SCOPED_TRACE(path);
        server.faults().failWithStatus(path, 503);
        const int before = server.requestCount();
        EXPECT_EQ(failureOf(api.post(Path(path).with("payPassword", "135790"))).message(), underMaintenance);
        EXPECT_EQ(server.requestCount(), before + 1);
    }
    EXPECT_THAT(loggedLines().filter("135790"), IsEmpty());
}

TEST_F(ApiClientTest, KeepsTheTokenFromOtherHostsAndFromTheLog)
{
    devserver::Server stranger;
    server.faults().respond("/home", Response::redirect(server.apiUrl() + "/user/self"));
    server.faults().respond("/away", Response::redirect(stranger.apiUrl() + "/user/self"));
    EXPECT_EQ(await(api.get("/home"))["id"].integer(), me);
    EXPECT_EQ(failureOf(api.get("/away?password=hunter2")).message(), connectionFailed);
    EXPECT_EQ(stranger.requestCount(), 0);
    EXPECT_THAT(loggedLines().filter("hunter2") + loggedLines().filter(tokens.accessToken), IsEmpty());
}

TEST_F(ApiClientTest, RefusesAnUntrustedCertificate)
{
    const QString key = homeDir() + "/key.pem";
    const QString certificate = homeDir() + "/certificate.pem";
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=test", "-addext",
                              "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate});
    ASSERT_TRUE(openssl.waitForFinished());
    QSslConfiguration identity = QSslConfiguration::defaultConfiguration();
    identity.setPrivateKey(QSslKey(readFile(key), QSsl::Rsa));
    identity.setLocalCertificate(QSslCertificate(readFile(certificate)));
    identity.setPeerVerifyMode(QSslSocket::VerifyNone);
    QSslServer impostor;
    impostor.setSslConfiguration(identity);
    ASSERT_TRUE(impostor.listen(QHostAddress::LocalHost));
    QObject::connect(&impostor, &QTcpServer::pendingConnectionAvailable, &impostor, [&] {
        QTcpSocket* socket = impostor.nextPendingConnection();
        QObject::connect(socket, &QIODevice::readyRead, socket,
                         [socket] { socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n7"); });
    });
    const QString port = QString::number(impostor.serverPort());
    qputenv("ONDREL_API_URL", "https://127.0.0.1:" + port.toUtf8());
    EXPECT_EQ(failureOf(api.get("/x")).message(), connectionFailed);

    // It was the certificate and nothing else: once that is trusted, the same server is heard.
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    atTestEnd([before] { QSslConfiguration::setDefaultConfiguration(before); });
    QSslConfiguration trusting = before;
    trusting.addCaCertificate(identity.localCertificate());
    QSslConfiguration::setDefaultConfiguration(trusting);
    shutDownProcessWide();
    EXPECT_EQ(await(ApiClient::instance().get("/x")).integer(), 7);
}

TEST_F(TokenRefreshTest, TwentyCallsShareOneRefresh)
{
    await(MultiAccountManager::saveOrUpdateAccount({"10001", tokens.accessToken, tokens.refreshToken}));
    server.accounts().expireTokens();
    std::vector<Task<Json>> calls(20);
    std::ranges::generate(calls, [&] { return api.get("/user/self"); });
    for (const auto& call : calls)
        EXPECT_EQ(await(call)["id"].integer(), me);
    EXPECT_EQ(server.requestCount("/refreshToken"), 1);
    EXPECT_THAT(toasts, IsEmpty());
    EXPECT_EQ(await(MultiAccountManager::getSavedAccounts()).first().refreshToken,
              SecureStorageHelper::refreshTokenNow());
}

TEST_F(TokenRefreshTest, GivesUpAfterTwoRefreshes)
{
    server.faults().fail("/x", "过期", 401);
    EXPECT_EQ(failureOf(api.get("/x")).code(), 401);
    EXPECT_EQ(server.requestCount("/x"), 3);
    EXPECT_EQ(refusals, 0);
}

TEST_F(TokenRefreshTest, OnlyARefusalEndsTheSession)
{
    server.accounts().revokeTokens(me);
    server.faults().drop("/refreshToken", 1);
    server.faults().failWithStatus("/refreshToken", 503, 1);
    server.faults().answer("/refreshToken", "nonsense", 1);
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_EQ(failureOf(api.get("/user/self")).code(), std::nullopt);
    EXPECT_EQ(refusals, 0);
    EXPECT_EQ(SecureStorageHelper::tokenNow(), tokens.accessToken);

    toasts.clear();
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(failureOf(api.get("/user/self")).code(), 401);
    EXPECT_EQ(refusals, 1);
    EXPECT_THAT(toasts, IsEmpty());
}

TEST_F(TokenRefreshTest, NothingCrossesIntoTheNextAccount)
{
    for (const char* stalled : {"/user/self", "/refreshToken"}) {
        SCOPED_TRACE(stalled);
        tokens = storeSession(server);
        await(MultiAccountManager::saveOrUpdateAccount({"10001", tokens.accessToken, tokens.refreshToken}));
        server.accounts().expireTokens();
        server.clearRequests();
        server.faults().stall(stalled);
        const Task<Json> call = api.get("/user/self");
        WAIT_FOR(server.faults().stalledCount() == 1);
        const devserver::Tokens next = storeSession(server, me + 1);
        server.faults().release();

        EXPECT_EQ(failureOf(call).code(), 401);
        EXPECT_EQ(server.requestCount("/user/self"), 1);
        EXPECT_EQ(SecureStorageHelper::tokenNow(), next.accessToken);
        ASSERT_TRUE(await(MultiAccountManager::switchToAccount("10001")));
        EXPECT_EQ(await(api.get("/user/self"))["id"].integer(), me);
    }
    EXPECT_EQ(refusals, 0);
    EXPECT_THAT(toasts, IsEmpty());
}

} // namespace

} // namespace ondrel::test
