/*
 * Runs two whole clients against one server: the test process plays one user and starts its own
 * program again as the peer. startPeer hands the role over in the environment, and the second run
 * finds it at the top of the same test body, plays its part and returns. The two talk only through
 * the chat, so each waits for the other's words, and a change to one script needs the matching
 * change in the other. The peer's exit code carries its failures back.
 */
#include "chat/chat_test.h"
#include "core/network/secure_storage_helper.h"

#include <QProcess>

namespace ondrel::test {

namespace {

/// Tells a second run of this test to play the peer, and where.
constexpr char peerRole[] = "TWO_CLIENTS_PEER";
// Passed on so that the second process reaches the server of the first.
constexpr const char* addresses[] = {"ONDREL_API_URL", "ONDREL_WS_URL"};

class TwoClients : public ChatTest {
protected:
    void startPeer(QProcess& process)
    {
        // Issued on the server directly, so the peer starts signed in and no sign-in request is
        // counted.
        const devserver::Tokens tokens = server.accounts().issueTokens(peer);
        QJsonObject role{{"access", tokens.accessToken}, {"refresh", tokens.refreshToken}};
        for (const char* name : addresses)
            role[QLatin1String(name)] = qEnvironmentVariable(name);
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(peerRole, Json(role).encode());
        process.setProcessEnvironment(environment);
        // Failures of the peer appear in this process's output, where they can be read beside its
        // own.
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        // The filter names exactly the running test, so the second run enters the same body and
        // finds the role there.
        process.start(QCoreApplication::applicationFilePath(),
                      {QString("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name())});
    }

    void joinAsPeer(const Json& role)
    {
        // Addresses and session must be in place before launchSynced, which starts the client with
        // them.
        for (const char* name : addresses)
            qputenv(name, role[name].text().toUtf8());
        await(SecureStorageHelper::switchSession(QString::number(peer), role["access"].text(), role["refresh"].text()));
        launchSynced();
        open(chat);
    }

    void playPeer(const Json& role)
    {
        joinAsPeer(role);
        WAIT_FOR(!inChat("在吗").isNull());
        say("在的");
        WAIT_FOR(!inChat("图片消息").isNull());
        // Waits for the picture first, so that the recall comes after the other side has seen
        // "在的".
        choose("在的", "撤回");
        WAIT_FOR(!inChat("再见").isNull());
    }
};

} // namespace

TEST_F(TwoClients, ChatWithEachOtherThroughOneServer)
{
    // Without the variable the parse gives no object, and the run goes on as the first client.
    if (const Json role = Json::parse(qgetenv(peerRole)); role.isObject())
        return playPeer(role);

    launchSynced();
    open(chat);
    say("在吗");
    WAIT_FOR(!inChat("未读").isNull());
    QProcess other;
    startPeer(other);
    // The reply shows that the peer has joined, and "已读" that its reading was reported back.
    WAIT_FOR(!inChat("在的").isNull() && !inChat("已读").isNull());
    click("发送图片");
    chooseFiles({picture(1)});
    WAIT_FOR(statuses(chat).contains(MessageStatus::recalled) && inChat("在的").isNull());
    say("再见");
    WAIT_FOR(other.state() == QProcess::NotRunning);
    // Checked beside the exit code, which means nothing after a crash.
    EXPECT_EQ(other.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(other.exitCode(), 0);
}

TEST_F(TwoClients, BothCarryOnWhenTheServerStartsAgain)
{
    // The peer finds, once and in order, what was written while the server was away and while it came back.
    const QStringList meanwhile{"三", "二", "一", "离线时", "我在", "重启之前"};
    if (const Json role = Json::parse(qgetenv(peerRole)); role.isObject()) {
        joinAsPeer(role);
        say("我在");
        // Comparing the whole list catches a lost, doubled or misplaced message at once. Only then
        // does "四" tell the other side that the peer is complete.
        WAIT_FOR(contents(chat) == meanwhile) << contents(chat).join(' ').toStdString();
        say("四");
        WAIT_FOR(!inChat("再见").isNull());
        return;
    }

    // The server's state goes to a file, so that accounts, tokens and messages outlast the
    // restart.
    server.keepIn(homeDir() + "/devserver.json");
    launchSynced();
    open(chat);
    say("重启之前");
    QProcess other;
    startPeer(other);
    // The peer must be connected before the restart, or it would merely start late and have
    // nothing to recover from.
    WAIT_FOR(!inChat("我在").isNull());

    restartDevserver(server);
    // From another of the peer's devices, while neither client is connected.
    server.state<devserver::World>().send(peer, chat, {"离线时"});
    for (const char* text : {"一", "二", "三"})
        say(text);
    WAIT_FOR(server.sockets().isOnline(me) && server.sockets().isOnline(peer));
    WAIT_FOR(!inChat("四").isNull());
    WAIT_FOR(contents(chat) == QStringList{"四"} + meanwhile) << contents(chat).join(' ').toStdString();
    EXPECT_EQ(location(), "/");
    // No sign-in or token refresh may be needed: both clients reconnect with the session they had.
    for (const char* signIn : {"/login", "/loginSms", "/qrLogin", "/refreshToken"})
        EXPECT_EQ(server.requestCount(signIn), 0) << signIn;
    say("再见");
    WAIT_FOR(other.state() == QProcess::NotRunning);
    EXPECT_EQ(other.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(other.exitCode(), 0);
}

} // namespace ondrel::test
