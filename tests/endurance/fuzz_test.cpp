#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/network/web_socket_manager.h"
#include "endurance/endurance_test.h"
#include "services/api/sticker_api_service.h"
#include "services/message/chat_sender.h"
#include "services/people/group_directory.h"
#include "services/people/people_directory.h"
#include "services/sync/sync_service.h"

#include <QDeadlineTimer>

namespace ondrel::test {

namespace {

/// None is an address, so that no request leaves this machine.
constexpr char oddValues[] = R"([null, true, false, 0, -1, 1, 3, 0.5, 2147483647, -2147483648, 4294967296,
    9223372036854775807, -9223372036854775808, 1e308, -1e308, 1e-300, "", " ", "0", "-1", "NaN", "1e999",
    "99999999999999999999", "%1%2%n", "' OR 1=1 --", "../../x", "<b>x", "#憨笑;#", "\u0000", "\u202e😀\n\n", "{", "[",
    "{}", "group_", "_", "tmp_1", [], [null], [[], {}, 7], {}, {"id": {}}])";

/// The fields of every kind of content and event together.
constexpr char everyField[] = R"({"url": "/a.png", "thumbUrl": "/a.png", "imageUrl": "/a.png", "videoUrl": "/a.mp4",
    "poster": "/a.png", "cover": "/a.png", "headImage": "/a.png", "w": 40, "h": 30, "width": 40, "height": 30,
    "name": "名", "size": 2048, "duration": 7, "userId": 7, "nickName": "甲", "groupName": "乙", "id": 5, "status": 1,
    "inviteeStatus": 2, "adminStatus": 1, "count": 3, "price": 6, "amount": 1.5, "coins": 3, "beType": 1,
    "title": "题", "summary": ["一", "二"], "text": "文", "remark": "注", "packetId": "p", "transferId": "t",
    "list": [{"type": 0, "content": "内", "sendNickName": "丙"}]})";

constexpr char eventFields[] = R"({"bizId": "p", "fundType": "red_packet", "status": "CLAIMED", "operatorId": 7,
    "userIds": [7], "isMuted": true, "online": true, "friend": {"id": 7, "nickName": "丁"}, "friendId": 7})";

class Fuzz : public Endurance {
protected:
    void SetUp() override { launchSynced(); }

    /// ENDURANCE_SECONDS makes it a long run. The chats take turns, and are opened anew each time.
    void repeat(int rounds, const std::function<void(const QString&)>& round)
    {
        const QDeadlineTimer end(std::chrono::seconds(qEnvironmentVariableIntValue("ENDURANCE_SECONDS")));
        for (int i = 0; (i < rounds || !end.hasExpired()) && !HasFailure(); ++i) {
            const QString sessionId = i % 2 ? groupChat : chat;
            open(sessionId);
            round(sessionId);
            mainWindow()->grab();
            closeChat();
            server.clearRequests();
        }
        const qint64 id = world.send(peer, chat, {"还在"}).id;
        WAIT_FOR(std::ranges::count(messages(chat), QString::number(id), &MessageEntity::messageId) == 1);
    }

    /// About one value in `rarity` is replaced.
    QJsonValue mutated(const QJsonValue& value, int rarity)
    {
        if (below(rarity) == 0)
            return below(40) == 0 ? QString("长 w").repeated(2000) : m_odd.at(below(m_odd.size()));
        if (value.isArray()) {
            QJsonArray items;
            for (const auto& item : value.toArray())
                items.append(mutated(item, rarity));
            return items;
        }
        if (!value.isObject())
            return value;
        QJsonObject object = value.toObject();
        for (const QString& key : object.keys())
            object[key] = below(rarity * 2) == 0 ? QJsonValue::Undefined : mutated(object.value(key), rarity);
        return object;
    }

    QString encoded(const QJsonValue& value, int rarity)
    {
        const QString text = Json(mutated(value, rarity)).encode();
        return below(20) == 0 ? text.left(below(text.size() + 1)) : text;
    }

    QJsonObject record(const QString& sessionId, int type)
    {
        const QJsonObject fields = Json::parse(QByteArray(everyField)).object();
        const QJsonObject quote{{"id", 5}, {"type", below(28)}, {"content", encoded(fields, 4)}, {"senderName", "甲"}};
        const QJsonObject extra{{"quoteMessage", mutated(quote, 3)}, {"atUserIds", mutated(QJsonArray{me}, 2)}};
        const devserver::Draft draft{encoded(fields, 4), type, extra, nowMs()};
        return world.toJson({draft, server.nextId(), ++m_seqNo, below(4) ? peer : me, sessionId}, me);
    }

    /// Until what was pushed so far has been handled.
    void drain()
    {
        const QObject context;
        bool arrived = false;
        WebSocketManager::instance().messageStream().listen(
            &context, [&](const Json& frame) { arrived |= frame["last"].flag(); });
        server.sockets().pushFrame(me, QJsonObject{{"cmd", 1000}, {"last", true}});
        WAIT_FOR(arrived);
        waitUntilSynced();
    }

    static void drawNewest(int count)
    {
        for (int i = 0; i < count && i < list().messages().size(); i += 2) {
            list().scrollTo(i);
            list().grab();
        }
    }

    static SocketCommand commandFor(const QString& sessionId)
    {
        return sessionId.startsWith("group_") ? SocketCommand::GroupMessage : SocketCommand::PrivateMessage;
    }

    /// The real answers of every path, mutated, for a few requests each. Renewals are spared, or the session would end.
    void alterAnswers()
    {
        for (const QString& path : signedInPaths) {
            if (path == "/refreshToken")
                continue;
            server.faults().alter(
                path,
                [this, path](const devserver::Request&, devserver::Response real) {
                    altered.insert(path);
                    if (real.contentType.startsWith("application/json"))
                        real.body = encoded(Json::parse(real.body).value(), 12).toUtf8();
                    return real;
                },
                1 + below(6));
        }
    }

    QSet<QString> altered;
    const QString groupChat = devserver::World::chatOf(world.createGroup("爬山队", peer, {me}));

private:
    const QJsonArray m_odd = Json::parse(QByteArray(oddValues)).array();
    qint64 m_seqNo = 0;
};

} // namespace

TEST_F(Fuzz, ContentsOfEveryType)
{
    repeat(6, [this](const QString& sessionId) {
        for (int type = 0; type < 50; ++type) {
            server.sockets().push(me, commandFor(sessionId), record(sessionId, type));
            if (type % 10 == 9) {
                drain();
                messages(sessionId);
                drawNewest(10);
            }
        }
    });
}

TEST_F(Fuzz, Frames)
{
    // These end the session, as they should.
    const QList<qint64> endings{50, 55, 86};
    repeat(4, [&](const QString& sessionId) {
        for (int type = 0; type < 112; ++type) {
            if (endings.contains(type))
                continue;
            QJsonObject data = record(sessionId, type);
            const bool isEvent = type >= 56 || below(3) == 0;
            if (isEvent) {
                data["eventId"] = server.nextId();
                const QJsonObject fields = Json::parse(QByteArray(eventFields)).object();
                for (const QString& key : fields.keys())
                    data[key] = fields[key];
            }
            const SocketCommand other = SocketCommand(3 + below(5));
            const SocketCommand command = below(5) == 0 ? other
                                          : isEvent     ? SocketCommand::Event
                                                        : commandFor(sessionId);
            server.sockets().pushRaw(me, encoded(socketFrame(command, data), 8));
        }
        drain();
        drawNewest(30);
    });
}

TEST_F(Fuzz, ReplyEnvelopes)
{
    // From an empty store, so that the bootstrap meets them too.
    quit();
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(AppDatabase::filePath() + suffix);
    alterAnswers();
    launch();
    waitUntilSynced();
    server.faults().clear();

    repeat(8, [this](const QString& sessionId) {
        const auto reply = [this](const QJsonValue& data) {
            const QJsonObject envelope{{"code", 200}, {"message", "好"}, {"data", data}};
            return devserver::Response{.body = encoded(envelope, 12).toUtf8()};
        };
        const auto page = [&] {
            QJsonArray records;
            for (int i = 0; i < 10; ++i)
                records.append(record(sessionId, below(28)));
            return records;
        };
        devserver::Faults& faults = server.faults();
        faults.script("/message/send", [&](const auto&) { return reply(record(sessionId, 0)); });
        faults.script("/message/history", [&](const auto&) { return reply(page()); }, 4);
        alterAnswers();
        // A stranger's profile is asked for once.
        if (!altered.contains("/user/find")) {
            world.send(me + 2, devserver::World::chatOf(me, me + 2), {"陌"});
            WAIT_FOR(altered.contains("/user/find"));
        }
        // The directories ask the server at most once an interval, so their answers are asked for here.
        await(people().refresh(QString::number(me + 2)));
        await(groups().refresh(SessionIdUtil::groupIdOf(groupChat)));
        for (int i = 0; i < 5; ++i) {
            await(ChatSender::instance().sendMessage(sessionId, {"发"}));
            list().nearOldest.publish();
        }
        await(ChatSender::instance().sendImageMessage(sessionId, picture(below(9))));
        await(succeeds(StickerApiService::save(server.apiUrl() + "/a.png", {}, {40, 30})));
        const auto stickers = await(orElse(StickerApiService::list(1)));
        await(ChatSender::instance().sendSticker(sessionId,
                                                 stickers.records.value(0, QJsonObject{{"imageUrl", "/a.png"}})));
        const QString user = QString::number(me);
        SyncService& sync = SyncService::instance();
        await(sync.triggerSync(user));
        for (const auto step : {&SyncService::triggerGroupBootstrap, &SyncService::triggerGroupIncrementalSync,
                                &SyncService::triggerContactsBootstrap, &SyncService::triggerContactsIncrementalSync,
                                &SyncService::syncSystemOfflineMessages, &SyncService::syncGroupInviteRequests})
            await((sync.*step)(user));
        faults.clear();
        faults.nonsense(devserver::anyPath, 1 + below(12));
        await(succeeds(sync.triggerSync(user)));
        faults.clear();
        drawNewest(30);
    });
    QStringList spared{"/refreshToken"};
    EXPECT_THAT(signedInPaths, testing::UnorderedElementsAreArray(spared + altered.values()));
}

} // namespace ondrel::test
