/*
 * Fills a server with the people, groups, chats and announcements around `me`, then runs the
 * further seed functions in a fixed order. Conversations are told through `Script`, which sends
 * its lines into the shared `World` with times in the past. Accounts come first because
 * friendships, groups and chats name them by id, and the groups come before the chats, one of
 * which looks up the hikers' group. Media are published on the server, and the messages carry the
 * addresses.
 */
#include "devserver/demo/demo.h"

#include "core/common/clock.h"
#include "devserver/announcements.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "devserver/quick_phrases.h"
#include "devserver/world/world.h"

#include <QFile>

namespace ondrel::devserver::demo {

namespace {

/// Writes one conversation, a line about every minute.
class Script {
public:
    // `ago` is when the script starts, so it also places the chat among the others. Dividing by
    // 1ms gives a plain count: 18min becomes 1,080,000. Hours convert to minutes without loss.
    Script(Server& server, QString sessionId, std::chrono::minutes ago)
        : m_server(server), m_sessionId(std::move(sessionId)), m_time(nowMs() - ago / 1ms)
    {}

    Script& say(UserId sender, const QString& text, int type = 0, const QJsonObject& extra = {})
    {
        // The clock moves before the send, so the first line falls 47 s after the start and no two
        // lines of a script share a time. A script of n lines needs `ago` above n * 47 s to stay
        // in the past.
        m_time += 47'000;
        lastId = m_server.state<World>().send(sender, m_sessionId, {text, type, extra, m_time}).id;
        return *this;
    }

    // For the kinds whose text is itself a JSON object, such as pictures, files and cards.
    Script& send(UserId sender, int type, const QJsonObject& content)
    {
        return say(sender, Json(content).encode(), type);
    }
    // Quotes the line sent just before it in this script: `lastId` is read while the arguments are
    // built, before `say` replaces it.
    Script& reply(UserId sender, const QString& text) { return say(sender, text, 0, {{"quoteMessageId", lastId}}); }

    Script& photo(UserId sender, int variant, QSize size = {1280, 853})
    {
        // The lambda copies `variant` and `size`, so it does not depend on this call's arguments
        // whenever it runs.
        const QString url = publishPicture(m_server, "photo.jpg", [=] { return paintLandscape(variant, size); });
        return send(sender, 1,
                    {{"url", url}, {"thumbUrl", thumbnailUrl(url)}, {"w", size.width()}, {"h", size.height()}});
    }

    // Call it after the lines that the reader is to have read, since it marks the chat as it
    // stands at that moment.
    Script& readBy(UserId reader)
    {
        m_server.state<World>().markRead(reader, m_sessionId);
        return *this;
    }

    // The id of the newest line, 0 before the first. Copy or use it at once when a particular
    // message is meant, because the next line overwrites it.
    qint64 lastId = 0;

private:
    Server& m_server;
    QString m_sessionId;
    // The time of the newest line in milliseconds, or the start of the script before the first.
    qint64 m_time;
};

void seedPeople(Server& server, World& world)
{
    for (UserId other = su; other <= shen; ++other) {
        world.befriend(me, other);
        // With ids from 10002 to 10010, the remainder is 1 for 10003, 10006 and 10009, so `chen`,
        // `xu` and `lu` are offline. The last offline time is set for the online ones too.
        server.accounts().at(other).profile["online"] = other % 3 != 1;
        server.accounts().at(other).profile["lastOfflineTime"] = nowMs() - 3h / 1ms;
    }
    for (const UserId other : {chen, xia, xu})
        world.befriend(su, other);
    server.accounts().at(su).profile["memberLevel"] = 2;
    server.accounts().at(xia).profile["memberLevel"] = 1;
    // Three friend groups, the last one empty.
    world.home(me).friendGroups = {QJsonObject{{"groupId", 1}, {"groupName", "同事"}, {"sortNo", 1}},
                                   QJsonObject{{"groupId", 2}, {"groupName", "球友"}, {"sortNo", 2}},
                                   QJsonObject{{"groupId", 3}, {"groupName", "大学同学"}, {"sortNo", 3}}};
    // `chen` and `shen` go to group 1 and `zhou` to group 2; these numbers must match the
    // `groupId` values above.
    for (const auto& [friendId, groupId] : {std::pair{chen, 1}, {shen, 1}, {zhou, 2}})
        world.home(me).friends[friendId].fields["groupId"] = groupId;
    world.home(me).friends[gao].fields["remarkNickName"] = "高老师";

    world.notify(
        me,
        {{"title", "欢迎使用 Ondrel"},
         {"intro", "三分钟了解如何与朋友保持联系"},
         {"sendTime", nowMs() - 70h / 1ms},
         {"coverUrl", publishPicture(server, "cover.jpg", [] { return paintLandscape(5, {900, 400}); })},
         {"content", "<p><strong>很高兴见到你。</strong></p><p>在左侧选择一个会话，就可以发送文字、图片和语音。</p>"}});
}

/// What the design group has shared besides words, for the picture and file tabs of its history.
void seedDesignMedia(Server& server, Script& work)
{
    // Seven pictures: `xu` sends the even variants and `chen` the odd ones. Variants 0, 3 and 6
    // are upright, the rest wide, so the picture tab gets both shapes.
    for (int variant = 0; variant < 7; ++variant)
        work.photo(variant % 2 ? chen : xu, variant, variant % 3 ? QSize{1280, 853} : QSize{853, 1280});
    work.send(shen, 4,
              {{"videoUrl", publishSample(server, "clip.mp4")},
               {"w", 480},
               {"h", 270},
               {"poster", publishPicture(server, "poster.jpg", [] { return paintLandscape(6, {480, 270}); })}});
    work.send(xu, 2,
              {{"name", "配色方案 v3.pdf"}, {"size", "2 KB"}, {"url", publish(server, "palette.pdf", "%PDF-1.4\n")}});
    work.send(
        chen, 2,
        {{"name", "交互说明.txt"}, {"size", "1 KB"}, {"url", publish(server, "flows.txt", "点击头像打开资料。\n")}});
}

// The times are fixed text, unlike those of the chats, which are counted back from now.
void seedAnnouncements(Announcements& announcements)
{
    announcements.publish("新版本上线", "聊天记录搜索现在可以按图片、视频和文件分类查看。", "2024-05-20 10:00:00");
    announcements.publish("服务维护通知", "本周日凌晨 2:00 至 4:00 进行服务器维护，期间消息可能延迟送达。",
                          "2024-06-02 18:30:00");
    announcements.publish("端午节快乐", "愿你和家人安康顺遂。", "2024-06-10 09:00:00");
}

void seedGroups(Server& server, World& world)
{
    // This group gets a fixed id because other code looks it up by `hikersGroup`. The groups below
    // pass none.
    Group& hikers = world.createGroup("周末爬山小分队", me, {su, chen, xia, zhou, lu}, hikersGroup);
    hikers.members[su].isManager = true;
    world.postNotice(hikers, me, "本周六早上 7:30 地铁站 B 口集合，记得带水和防晒。");
    Script hike(server, World::chatOf(hikers), 52min);
    hike.say(chen, "这周天气不错，去北高峰怎么样？")
        .say(xia, "举手！我想看日出 🌄")
        .photo(lu, 2)
        .reply(zhou, "这是上次拍的吗？太好看了");
    // Ends the chain here so that `lastId` names this very line when the next statement pins it.
    hike.say(me, "那就定周六，路线我晚点发到群里 👍");
    hikers.fields["topMessage"] = world.toJson(world.message(hike.lastId), 0);
    // The mentioned id is that of `me`, written as the text of a JSON list. It must follow if
    // `Accounts::firstId` changes.
    hike.say(su, "我带三明治和咖啡").say(xia, "@林一舟 需要带登山杖吗？", 0, {{"atUserIds", "[10001]"}});

    Group& team = world.createGroup("产品设计组", su, {me, chen, xu, shen});
    Script work(server, World::chatOf(team), 200min);
    work.say(su, "新版的设计稿已经更新，大家有空看一下")
        .send(
            su, 2,
            {{"name", "评审纪要.txt"}, {"size", "1 KB"}, {"url", publish(server, "notes.txt", "周四下午三点评审。\n")}})
        .say(chen, "收到，下午给反馈");
    seedDesignMedia(server, work);
    work.say(shen, "深色模式的配色很舒服");
    world.touch(me, World::chatOf(team)).isDnd = true;

    Group& readers = world.createGroup("一起读书吧", xu, {me, su, tang, gao});
    Script diary(server, World::chatOf(readers), 60h);
    const QList<UserId> turns{xu, tang, me, gao, su};
    // A history of 200 lines, which at 47 s each spans about 157 minutes of the 60 hours. The
    // senders rotate from `tang` on day 1 to `xu` on day 200. The pages run from 12 to 51: day 1
    // gives 12 + 7 = 19, day 6 gives 12 + 42 % 40 = 14.
    for (int day = 1; day <= 200; ++day)
        diary.say(turns[day % turns.size()], QString("打卡第 %1 天，今天读了 %2 页").arg(day).arg(12 + day * 7 % 40));
    diary.readBy(me);

    // `me` is left out of the members, so that the invitation sent in the chat with `tang` has a
    // group to offer.
    Group& bakers = world.createGroup("甜品研究所", tang, {su, xia});
    Script(server, World::chatOf(me, tang), 27h)
        .say(tang, "新做的芝士蛋糕，给你留了一块")
        .send(tang, 22, world.invite(bakers, tang, me));
    // Drops the events that `me` has gathered from the people and groups so far. It stands last
    // for that reason; the chats seeded afterwards are not covered.
    world.home(me).events.clear();
}

void seedChats(Server& server, World& world)
{
    // An unnamed script lives until the semicolon, which is enough for one chain. The reply quotes
    // the picture before it.
    Script(server, World::chatOf(me, su), 18min)
        .say(su, "到家了吗？今天的晚霞特别美")
        .photo(su, 1)
        .reply(me, "哇，这个颜色绝了 😍")
        .send(su, 3, {{"url", publishSample(server, "voice.m4a")}, {"duration", 4}})
        .say(me, "刚到。明天中午一起吃饭？楼下新开了一家面馆")
        .say(su, "好呀，十二点见 😄");
    world.touch(me, World::chatOf(me, su)).isTop = true;

    // Both lookups need earlier steps: the account from `seedAccounts`, the group from
    // `seedGroups`.
    const Account& friendOfChen = server.accounts().at(shen);
    const Group& hikers = world.group(hikersGroup);
    // The merged record sent below states its `count` by hand, so keep that at the number of these
    // items.
    const QJsonArray items{QJsonObject{{"sendNickName", "陆远"}, {"type", 0}, {"content", "山顶风大，多带件外套"}},
                           QJsonObject{{"sendNickName", "周子航"}, {"type", 0}, {"content", "收到，我开车"}}};
    // One chat that shows many message kinds: a friend card, a group card, a merged record, a call
    // record (40), a sticker, a recalled line and a video. It has a name because the recall in the
    // middle needs its `lastId`.
    Script kinds(server, World::chatOf(me, chen), 130min);
    kinds.say(me, "你们已经是好友了，开始聊天吧", 21)
        .send(chen, 5,
              {{"userId", shen}, {"nickName", friendOfChen.nickName()}, {"headImage", friendOfChen.headImage()}})
        .send(me, 6,
              {{"groupId", hikers.id}, {"groupName", hikers.fields["name"]}, {"headImage", hikers.fields["headImage"]}})
        .send(chen, 23, {{"title", "群聊的聊天记录"}, {"count", 2}, {"list", items}})
        .say(me, "通话时长 03:12", 40)
        .send(chen, 7,
              {{"imageUrl", publishPicture(server, "sticker.png", [] { return paintEmblem(4, 240); })},
               {"width", 100},
               {"height", 100}})
        .say(chen, "发错了");
    // Must come before the next line of `kinds`, while `lastId` is still the line that `chen` sent
    // by mistake.
    world.recall(chen, kinds.lastId);
    kinds
        .send(chen, 4,
              {{"videoUrl", publishSample(server, "clip.mp4")},
               {"w", 480},
               {"h", 270},
               {"poster", publishPicture(server, "poster.jpg", [] { return paintLandscape(3, {480, 270}); })}})
        .say(me, "动画很流畅，就用这一版")
        .readBy(chen);

    Script(server, World::chatOf(me, xia), 95min).say(xia, "今天收集到的第 108 个日落").photo(xia, 4, {853, 1280});
    Script(server, World::chatOf(me, zhou), 25h)
        .say(zhou, "周日下午三点，老地方")
        .say(me, "没问题，这次一定赢你 🏀")
        .readBy(zhou);
    Script(server, World::chatOf(me, gao), 76h)
        .say(me, "高老师，下周的课还照常吗？")
        .say(gao, "照常，记得带上笔记")
        .readBy(me);
    Script(server, World::chatOf(me, customerService), 120h)
        .say(customerService, "您好，欢迎使用 Ondrel，有任何问题都可以在这里留言。")
        .readBy(me);
}

} // namespace

QString publishSample(Server& server, const QString& name)
{
    // `name` is copied into the lambda because the file may be read after this function has
    // returned.
    return publishLazily(server, name, [name] {
        QFile file(":/demo/" + name);
        // The samples are read from the Qt resources under ":/demo/". A name that is not there
        // raises no error: the address is still given and serves empty content.
        return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
    });
}

// Meant for one run on a fresh server. Keep `seedAccounts`, `seedPeople`, `seedGroups` and
// `seedChats` in this order, as each builds on those before it.
void seedEverything(Server& server)
{
    World& world = server.state<World>();
    seedAccounts(server);
    seedPeople(server, world);
    seedGroups(server, world);
    seedChats(server, world);
    seedRequests(server);
    seedContacts(server);
    seedGroupMembers(server);
    seedGroupRequests(server);
    seedGroupSettings(server);
    seedGroupToFind(server);
    seedAbnormalFriends(server);
    seedBlacklist(server);
    seedProfiles(server);
    seedComplaints(server);
    seedMe(server);
    seedRealNames(server);
    seedCollections(server);
    seedWallet(server);
    seedMoney(server);
    seedPrivacy(server);
    seedDevices(server);
    seedMallNumbers(server);
    seedAnnouncements(server.state<Announcements>());
    // The id of the account that it gives back is not needed here.
    seedSecurity(server);
    seedMoments(server);
    seedMallDecorations(server);
    seedMallOwned(server);
    seedMallVip(server);
    seedMeetings(server);
    for (const char* phrase : {"收到，马上处理。", "我在开会，稍后回复你。", "辛苦啦，谢谢！"})
        server.state<QuickPhrases>().add(me, phrase);
}

} // namespace ondrel::devserver::demo
