/*
 * Checks how people and groups are read from differing server records, merged, and handed to
 * watchers. The first tests are pure rules on Profile and Group values. The Directory tests run a
 * signed-in client against the test world: a watcher is first told what memory holds, then the
 * stored row, then the server's answer, which is also written back to the store. That data belongs
 * to the signed-in account, so a switch of account must cut off answers still on their way.
 */
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/group_member_store.h"
#include "core/people/group.h"
#include "core/people/profile.h"
#include "services/account/current_user_notifier.h"
#include "services/people/group_directory.h"
#include "services/people/group_members.h"
#include "services/people/people_directory.h"
#include "services/people/people_rows.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

TEST(Profiles, EveryEndpointsKeysGiveOnePerson)
{
    struct Case {
        const char* json;
        QString id, name, avatar, frame;
        int vipLevel = 0;
        bool isLiang = false;
        QString state;
    };
    // The rows mix the key spellings of different endpoints, with ids as numbers or text and the
    // record bare or nested under "data" and "user". VIP levels are derived: "svip" gives 2,
    // "至尊会员" gives 3, and an expiry time alone gives 1. For names, a remark that is not empty wins
    // over the shown name, and that over the nickname.
    const Case cases[] = {
        {R"({"friendId": 7, "nickName": "甲", "headImage": "/a.png", "memberLevel": 2, "isBfType": 1})", "7", "甲",
         "/a.png", "", 2, true},
        {R"({"data": {"user": {"userId": "8", "nickname": "乙", "avatar": "/b.png", "avatarFrame": "/f.png"}}})", "8",
         "乙", "/b.png", "/f.png"},
        {R"({"id": 9, "userName": "丙", "avatarUrl": "/c.png", "vipStatus": "svip", "status": 1})", "9", "丙", "/c.png",
         "", 2, false, "已注销"},
        {R"({"id": 9, "name": "丁", "headImageThumb": "/d.png", "memberLevelName": "至尊会员", "isBanned": true})", "9",
         "丁", "/d.png", "", 3, false, "已封禁"},
        {R"({"id": 3, "nickName": "戊", "showNickName": "戊戊", "remarkNickName": "老五", "vipExpireTime": 1})", "3",
         "老五", "", "", 1},
        {R"({"id": 4, "nickName": "己", "remarkNickName": "", "headImageAccessory": "/g.png", "isBfType": "true"})",
         "4", "己", "", "/g.png", 0, true},
        {R"({"id": 5, "nickName": 12, "memberLevel": null, "vipStatus": 1})", "5", "12", "", "", 1},
        {R"({"id": 6, "nickName": "庚", "isVIP": true, "userLevel": 3})", "6", "庚", "", "", 1},
        // The ordinary level is no VIP.
        {R"({"id": 6, "nickName": "辛", "userLevel": 2, "vipStatus": false})", "6", "辛", "", "", 0},
        // An empty own name gives way to the next key.
        {R"({"id": 2, "nickName": "", "nickname": "壬", "userName": "癸"})", "2", "壬", "", ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.json);
        const Profile profile = Profile::fromJson(Json::parse(each.json));
        EXPECT_EQ(profile.userId, each.id);
        EXPECT_EQ(profile.shownName(), each.name);
        EXPECT_EQ(profile.avatar, each.avatar);
        EXPECT_EQ(profile.avatarFrame, each.frame);
        EXPECT_EQ(profile.vipLevel, each.vipLevel);
        EXPECT_EQ(profile.isLiang, each.isLiang);
        EXPECT_EQ(profile.stateMark(), each.state);
    }
}

TEST(Profiles, AMessageNamesItsSenderByTheSendersKeysAlone)
{
    // The record mixes the sender's own keys with general ones. Only the former may count: the
    // name comes from "senderName", trimmed, while "nickName", the remark, "status" and "isBanned"
    // are ignored, though Profile::fromJson would use them.
    const Json record = Json::parse(R"({"sendId": 7, "senderName": " 甲 ", "nickName": "乙", "status": 1,
        "remarkNickName": "读者的备注", "senderAvatarUrl": "/s.png", "isBanned": true})");
    const Profile sender = Profile::senderOf(record);
    EXPECT_EQ(sender.userId, "7");
    EXPECT_EQ(sender.shownName(), "甲");
    EXPECT_EQ(sender.avatar, "/s.png");
    EXPECT_EQ(sender.stateMark(), "");

    // A pinned message or a notice names its publisher.
    const Profile publisher =
        Profile::senderOf(Json::parse(R"({"userId": 3, "publisherNickName": "丙", "publisherAvatar": "/p.png"})"));
    EXPECT_EQ(publisher.shownName(), "丙");
    EXPECT_EQ(publisher.avatar, "/p.png");
}

TEST(Profiles, TheIdentityRules)
{
    struct Case {
        Profile profile;
        QString shown;
        bool official;
        QString badge, number;
    };
    // The name falls from remark to shown name to nickname, then to the caller's fallback, and an
    // empty remark is skipped. A special number of "0" counts as none, so the user's id is shown
    // instead.
    const Case cases[] = {
        {{.userId = "7", .nickname = "甲", .showNickName = "甲甲", .remark = "老甲"}, "老甲", false, "", "7"},
        {{.userId = "7", .nickname = "甲", .showNickName = "甲甲", .remark = ""}, "甲甲", false, "", "7"},
        {{.userId = "7", .vipLevel = 3, .beautifulMark = "888"}, "兜底", false, "zhizunvip", "888"},
        {{.userId = "7", .beautifulMark = "0"}, "兜底", false, "", "7"},
        {{.userId = "2", .nickname = "谁"}, "谁", true, "", "2"},
        {{.userId = "1", .nickname = "官方客服", .vipLevel = 1}, "官方客服", true, "vip", "1"},
        // Anybody may call himself so.
        {{.userId = "9", .nickname = "官方客服"}, "官方客服", false, "", "9"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.shown.toStdString());
        // The fallback is used just for the rows without a name of their own.
        EXPECT_EQ(each.profile.shownName("兜底"), each.shown);
        EXPECT_EQ(each.profile.isOfficial(), each.official);
        EXPECT_EQ(each.profile.vipBadge(), each.badge);
        EXPECT_EQ(each.profile.shownNumber(), each.number);
    }
    EXPECT_EQ(officialTitle("1"), "官方客服");
    EXPECT_EQ(officialTitle("6"), "");
}

TEST(Profiles, EachSourceTellsAsMuchAsItKnows)
{
    using Source = Profile::Source;
    // The starting point for the merges below: a remark, VIP level 2, a special number and
    // presence, so that a loss of one of them shows.
    const Profile known{
        .userId = "7", .nickname = "甲", .remark = "老甲", .vipLevel = 2, .isLiang = true, .online = true};
    struct Case {
        Profile newer;
        Source source;
        QString shown;
        int vipLevel;
        bool isLiang, online;
    };
    // An unset remark and an empty one differ. Unset keeps "老甲", even from the whole source; empty
    // from a partial source clears it, and the name falls back to "甲", since the newer nickname is
    // empty and does not replace the old one. The fallback source may not clear it at all.
    const Case cases[] = {
        // A sender says nothing of marks or presence.
        {{.userId = "7", .nickname = "甲二"}, Source::partial, "老甲", 2, true, true},
        // The server's answer: the VIP has lapsed and the number was given back.
        {{.userId = "7", .nickname = "甲二", .online = false}, Source::whole, "老甲", 0, false, false},
        // A group's member list fills in only what is unknown.
        {{.userId = "7", .nickname = "群里的甲", .remark = "", .vipLevel = 3, .online = false},
         Source::fallback,
         "老甲",
         2,
         true,
         true},
        {{.userId = "7", .remark = ""}, Source::partial, "甲", 2, true, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(int(each.source));
        // A fresh copy for each case, so that one merge does not feed the next.
        Profile merged = known;
        merged.merge(each.newer, each.source);
        EXPECT_EQ(merged.shownName(), each.shown);
        EXPECT_EQ(merged.vipLevel, each.vipLevel);
        EXPECT_EQ(merged.isLiang, each.isLiang);
        EXPECT_EQ(merged.online, each.online);
    }
}

TEST(Groups, EveryEndpointsKeysGiveOneGroup)
{
    // With no thumbnail in the record, the one picture fills both avatar fields.
    const Group info = Group::fromJson(Json::parse(
        R"({"data": {"id": 5, "groupName": "山", "remarkGroupName": "爬山", "groupHeadImage": "/g.png", "level": 2,
            "isBfType": 1, "ownerId": 7, "isQuit": true}})"));
    EXPECT_EQ(info.groupId, "5");
    EXPECT_EQ(info.shownName(), "爬山");
    EXPECT_EQ(info.avatar, "/g.png");
    EXPECT_EQ(info.avatarThumb, "/g.png");
    EXPECT_EQ(info.level, 2);
    EXPECT_TRUE(info.isLiang && info.quit);
    EXPECT_EQ(info.ownerId, "7");

    const GroupSummaryEntity row{.groupId = "5", .ownerId = "7", .name = "山", .showGroupName = "山峰"};
    // The role is worked out for the reader whose id comes last: "7" owns the group, and that
    // holds even without a member row.
    EXPECT_EQ(groupOf(row, std::nullopt, "7").role, GroupRole::owner);
    EXPECT_EQ(groupOf(row, GroupMemberEntity{.isManager = true}, "8").role, GroupRole::manager);
    // Without a remark the shown name "山峰" wins over the plain name "山".
    EXPECT_EQ(groupOf(row, GroupMemberEntity{.isMuted = true}, "8").shownName(), "山峰");
    EXPECT_TRUE(groupOf(row, GroupMemberEntity{.isMuted = true}, "8").forbids(true));
}

class Directory : public WorldTest {
protected:
    const QString peerId = QString::number(peer);
    const QString ownId = QString::number(me);
};

TEST_F(Directory, AWatchShowsMemoryThenTheStoreThenTheServerWithOneRequestForAll)
{
    launchSynced();
    const auto stored = await(db().read(store::getFriend, ownId, peerId));
    // Without a stored row the middle step of the watch could not be told apart, so the test stops
    // here.
    ASSERT_TRUE(stored);
    server.clearRequests();
    server.faults().answer("/friend/find", QJsonObject{{"id", peer}, {"nickName", "服务器说的"}});
    // The answer is prepared but held back, which keeps the stored name visible until the release
    // below.
    server.faults().stall("/friend/find");
    people().learn({.userId = peerId, .nickname = "内存里的"});

    QStringList seen;
    const QObject first, second, third;
    people().watch(&first, peerId, [&](const Profile& now) {
        // Watchers may be called again with the same name, so repeats in a row are recorded once.
        if (seen.isEmpty() || seen.last() != now.nickname)
            seen.append(now.nickname);
    });
    for (const QObject* other : {&second, &third})
        people().watch(other, peerId, [](const Profile&) {});
    // No waiting here: what memory holds is delivered during the call to watch.
    EXPECT_EQ(seen.value(0), "内存里的");
    WAIT_FOR(seen.last() == stored->nickname);
    WAIT_FOR(server.faults().stalledCount("/friend/find") == 1);
    server.faults().release("/friend/find");
    WAIT_FOR(seen.last() == "服务器说的");
    // Three watchers were waiting on the same person, yet the server was asked once.
    EXPECT_EQ(server.requestCount("/friend/find"), 1);
    WAIT_FOR(await(db().read(store::getFriend, ownId, peerId))->nickname == "服务器说的");

    // Fresh for a while: a new watcher asks nobody.
    const QObject later;
    people().watch(&later, peerId, [](const Profile&) {});
    // Gives a wrongly sent request time to arrive before it is counted.
    settle();
    EXPECT_EQ(server.requestCount("/friend/find"), 1);
}

TEST_F(Directory, NothingOfOneAccountReachesTheNext)
{
    launchSynced();
    server.faults().answer("/friend/find", QJsonObject{{"id", peer}, {"nickName", "上一个账号的"}});
    server.faults().stall("/friend/find");
    // On the heap, so that the test decides when this watcher goes.
    auto* watcher = new QObject;
    int calls = 0;
    people().watch(watcher, peerId, [&](const Profile&) { ++calls; });
    groups().learn({.groupId = "5", .name = "上一个账号的群"});
    WAIT_FOR(server.faults().stalledCount("/friend/find") == 1);

    // Signs in as another account while the first account's request is still held by the server.
    await(CurrentUserNotifier::instance().loginSuccess(server.accounts().issueTokens(me + 2).toJson()));
    // A watcher of the next account hears on when the last account's watcher goes.
    auto* next = new QObject;
    QString heard;
    people().watch(next, peerId, [&](const Profile& now) { heard = now.nickname; });
    // Deleted only after the next account's watcher was added for the same person: the clean-up
    // must not take the new registration with it.
    delete watcher;
    const int before = calls;
    // The late answer was meant for the former account. It must call nobody and must reach neither
    // the new account's memory nor its stored friends.
    server.faults().release("/friend/find");
    settle();
    EXPECT_EQ(calls, before);
    EXPECT_NE(people().peek(peerId).nickname, "上一个账号的");
    EXPECT_TRUE(groups().peek("5").name.isEmpty());
    EXPECT_FALSE(await(db().read(store::getFriend, QString::number(me + 2), peerId)));
    people().learn({.userId = peerId, .nickname = "下一个账号的"});
    // Learning tells the watcher directly, which also proves that it survived the deletion above.
    EXPECT_EQ(heard, "下一个账号的");
    delete next;
}

TEST_F(Directory, AFriendshipThatEndsTakesItsRemarkAlong)
{
    // Set before the launch, so that the first sync already brings the remark.
    world.home(me).friends[peer].fields["remarkNickName"] = "老友";
    launchSynced();
    const QObject watcher;
    QString shown;
    people().watch(&watcher, peerId, [&](const Profile& now) { shown = now.shownName(); });
    WAIT_FOR(shown == "老友");
    world.unfriend(me, peer);
    // The name has to change to something else, not to nothing: a blank would not pass.
    WAIT_FOR(shown != "老友" && !shown.isEmpty());
}

TEST_F(Directory, AGroupOfTenThousandMembersLoadsWhole)
{
    launchSynced();
    const QString groupId = "77";
    QList<GroupMemberEntity> rows;
    // The ids run from 200000 to 209999, so the last row, looked up below, is "成员9999".
    for (int i = 0; i < 10000; ++i)
        rows.append({.userId = ownId,
                     .groupId = groupId,
                     .memberUserId = QString::number(200000 + i),
                     .showNickName = "成员" + QString::number(i)});
    // The rows go straight into the database in one write, and the server knows nothing of them,
    // so loadAll has to find the full number in the store.
    await(db().write(store::saveGroupMembers, rows));

    await(members().loadAll(groupId));
    EXPECT_EQ(members().peek(groupId).size(), 10000);
    EXPECT_EQ(members().peek(groupId).value("209999").showNickName, "成员9999");
}

} // namespace
} // namespace ondrel::test
