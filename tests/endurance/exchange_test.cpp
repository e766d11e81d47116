#include "endurance/endurance_test.h"
#include "services/message/chat_sender.h"

#include <QSaveFile>

namespace ondrel::test {

namespace {

constexpr int perClient = 1000;
constexpr int atOnce = 10;

class Exchange : public Endurance {
protected:
    // The two clients keep in step through notes in a folder.
    void leaveNote(const QString& name, const QString& text = "done") const
    {
        QSaveFile file(m_notes + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0 && file.commit());
    }

    QString awaitNote(const QString& name) const
    {
        QFile file(m_notes + '/' + name);
        EXPECT_TRUE(eventually([&] { return file.open(QIODevice::ReadOnly); }, 5 * patience)) << name.toStdString();
        return file.isOpen() ? QString::fromUtf8(file.readAll()) : QString();
    }

    void sendAll(const QString& prefix, const std::function<void()>& meanwhile = [] {})
    {
        while (m_written.size() < perClient) {
            QList<Task<QString>> sends;
            for (int i = 0; i < atOnce; ++i) {
                m_written.append(prefix + QString::number(m_written.size()));
                sends.append(ChatSender::instance().sendMessage(chat, {m_written.last()}));
            }
            meanwhile();
            for (const auto& send : sends)
                await(send);
        }
    }

    void misbehave()
    {
        devserver::Faults& faults = server.faults();
        // Half of them fall on the two paths that carry the messages.
        static const QStringList messagePaths{"/message/send", "/message/history"};
        const QStringList& paths = below(2) ? messagePaths : signedInPaths;
        const QString path = paths[below(paths.size())];
        const int times = 1 + below(6);
        switch (below(8)) {
        case 0: return server.sockets().dropAll();
        // Refusing a renewal ends the session, as it should.
        case 1: return path == "/refreshToken" ? void() : faults.fail(path, "服务器开小差了", 500, times);
        case 2: return faults.failWithStatus(path, 502, times);
        case 3: return faults.drop(path, times);
        case 4: return server.accounts().expireTokens();
        case 5: faults.stall(path, times); return QTimer::singleShot(50ms, &server, [&faults] { faults.release(); });
        default: return repeatPushes();
        }
    }

    void repeatPushes()
    {
        const QList<qint64> ids = world.messageIds(chat);
        for (int i = 0; i < 5 && !ids.isEmpty(); ++i)
            for (const devserver::UserId user : {me, peer})
                server.sockets().push(user, SocketCommand::PrivateMessage,
                                      world.toJson(world.message(ids[below(ids.size())]), user));
    }

    static QStringList shownWith(int status)
    {
        QStringList texts;
        for (const MessageEntity& message : list().messages())
            if (message.status == status)
                texts.append(message.content);
        texts.sort();
        return texts;
    }

    static QStringList without(QStringList texts, const QStringList& others)
    {
        for (const QString& other : others)
            texts.removeOne(other);
        return texts;
    }

    void expectAfterScrollingBack(QStringList accepted)
    {
        accepted.sort();
        waitUntilSynced();
        open(chat);
        for (qsizetype before = -1; shownWith(MessageStatus::sent) != accepted && list().messages().size() != before;) {
            before = list().messages().size();
            std::ignore = eventually([&] {
                list().nearOldest.publish();
                return list().messages().size() != before || shownWith(MessageStatus::sent) == accepted;
            });
        }
        const QStringList shown = shownWith(MessageStatus::sent);
        EXPECT_THAT(without(accepted, shown), testing::IsEmpty()) << "lost";
        EXPECT_THAT(without(shown, accepted), testing::IsEmpty()) << "shown twice, or never accepted";
        const QStringList refused = without(m_written, accepted);
        EXPECT_TRUE(eventually([&] {
            list().nearOldest.publish();
            return shownWith(MessageStatus::failed).size() >= refused.size();
        }));
        EXPECT_THAT(shownWith(MessageStatus::failed), testing::UnorderedElementsAreArray(refused));
    }

    QStringList acceptedTexts()
    {
        QStringList texts;
        for (const qint64 id : world.messageIds(chat))
            texts.append(world.message(id).content);
        return texts;
    }

    void playPeer(const Json& role)
    {
        m_notes = role["notes"].text();
        await(SecureStorageHelper::switchSession(QString::number(peer), role["accessToken"].text(),
                                                 role["refreshToken"].text()));
        launchSynced();
        leaveNote("ready");
        sendAll("乙");
        leaveNote("sent");
        expectAfterScrollingBack(awaitNote("accepted").split(' '));
    }

private:
    QString m_notes = homeDir();
    QStringList m_written;
};

} // namespace

TEST_F(Exchange, TwoClientsLoseNothingAndShowNothingTwice)
{
    setTimeScale(0.25);
    if (const Json role = takeRole(); role.isObject())
        return playPeer(role);

    launchSynced();
    open(chat);
    QJsonObject role = server.accounts().issueTokens(peer).toJson();
    role["notes"] = homeDir();
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedChannels);
    startOtherRun(other, role);
    awaitNote("ready");
    sendAll("甲", [this] { misbehave(); });
    awaitNote("sent");
    closeChat();
    server.faults().clear();

    const QStringList accepted = acceptedTexts();
    EXPECT_GT(accepted.size(), perClient);
    EXPECT_LT(accepted.size(), 2 * perClient);
    leaveNote("accepted", accepted.join(' '));
    expectAfterScrollingBack(accepted);
    ASSERT_TRUE(eventually([&] { return other.state() == QProcess::NotRunning; }, 3 * patience));
    EXPECT_EQ(other.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(other.exitCode(), 0);
}

TEST_F(Exchange, PushesMissedInTheMiddleOfAChatAreFetched)
{
    launchSynced();
    for (int i = 0; i < 200; ++i) {
        server.sockets().setSilent((i >= 20 && i < 110) || i == 195);
        world.send(peer, chat, {QString::number(i)});
    }
    WAIT_FOR(contents(chat).contains("199"));
    open(chat);
    WAIT_FOR(!inChat("195").isNull());
    expectAfterScrollingBack(acceptedTexts());
}

} // namespace ondrel::test
