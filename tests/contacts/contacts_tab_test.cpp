/*
 * Covers the contacts tab in two layers. The ContactsRows tests call the plain functions that sort
 * friends and groups into sections and flatten them into rows, with no window or server. The
 * ContactsTab tests run the client against a server, and read the rows from the list's items,
 * since they are painted and have no widgets. Data placed in the world before a launch arrives by
 * synchronising; later changes reach the client as pushes or when it asks again.
 */
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "features/contacts/contacts_list.h"
#include "features/contacts/entry_row.h"
#include "services/account/current_user_notifier.h"
#include "services/contacts/contacts_provider.h"
#include "shared/kit/layout.h"
#include "shared/providers/shell_providers.h"
#include "support/world_test.h"

#include <QScrollBar>

namespace ondrel::test {

using testing::ElementsAre;

namespace {

// The nickname follows from the id, "2" giving "F2", so a row can be told from either.
FriendEntity friendRow(const char* id, std::optional<qint64> group = {}, bool special = false)
{
    return {.friendId = id, .groupId = group, .nickname = QString("F") + id, .isSpecialCare = special};
}

// Turns rows into short strings: a header becomes its title and count, as "同学 2", and other rows
// give their key. A header without a count keeps the space after its title, as "空 " does.
QStringList keysOf(const QList<ContactsRow>& rows)
{
    QStringList keys;
    for (const ContactsRow& row : rows)
        keys.append(row.kind == ContactsRow::Kind::Header ? row.header.title + ' ' + row.header.countText() : row.key);
    return keys;
}

class ContactsTab : public WorldTest {
protected:
    // The friend list and the group list are told apart by their accessible names. Throws if there
    // is none of that name, so callers can use the reference at once.
    static ContactsList& list(const QString& name = "好友列表")
    {
        for (ContactsList* each : descendantsOf<ContactsList>(mainWindow()))
            if (each->accessibleName() == name)
                return *each;
        throw std::runtime_error("no list");
    }
    static QStringList headers(const QString& name = "好友列表")
    {
        QStringList titles;
        for (const ContactsRow& row : list(name).items())
            if (row.kind == ContactsRow::Kind::Header)
                titles.append(row.header.title);
        return titles;
    }
    // Counts people only; the header and the load-more row of a section are left out.
    static int rowsIn(const QString& section)
    {
        return int(std::ranges::count_if(list().items(), [&](const ContactsRow& row) {
            return row.kind == ContactsRow::Kind::Person && row.section == section;
        }));
    }
    // The badge is the second painted part of the row. No badge gives an empty text but an unknown
    // entry gives "none", so a misspelt name cannot pass for an entry without a badge.
    static QString badgeOf(const QString& entry)
    {
        for (EntryRow* row : descendantsOf<EntryRow>(mainWindow()))
            if (row->accessibleName() == entry)
                return row->paintedParts().size() > 1 ? row->paintedParts()[1].text : QString();
        return "none";
    }

    const devserver::UserId cared = me + 2;
    const devserver::UserId blocked = me + 3;
    const QString peerName = server.accounts().at(peer).nickName();
};

} // namespace

TEST(ContactsRows, SortsFriendsIntoFoldingSections)
{
    // One friend for each rule: 1 is the owner, 2 is both cared for and in a group and so appears
    // twice, 4 names a group that does not exist, and 6 is blocked. Only 4 and 5 are left for
    // "我的好友", and 500 is the limit from the profile.
    const FriendSources sources{
        .owner = "1",
        .friends = {friendRow("1"), friendRow("2", 7, true), friendRow("3", 7), friendRow("4", 99), friendRow("5"),
                    friendRow("6")},
        .friendGroups = {{.groupId = 7, .groupName = "同学"}, {.groupId = 8, .groupName = "空"}},
        .blacklist = {{.targetUserId = "6", .nickname = "F6"}, {.targetUserId = "9", .nickname = "路人"}},
        .defaultCount = 3,
        .storedCount = 6,
        .profile = Json(QJsonObject{{"friendLimit", "500"}})};
    const QList<ContactsSection> sections = friendSections(sources);
    // The own row and a blocked friend are in no friend section; a group that is gone leaves its friend to "我的好友".
    EXPECT_THAT(keysOf(flatten(sections, {})),
                ElementsAre("特别关心 1", "special:2", "同学 2", "group:7:2", "group:7:3", "空 ", "我的好友 3/500",
                            "mine:4", "mine:5", "mine:more", "黑名单 2", "blacklist:6", "blacklist:9"));
    // A folded section keeps its header and loses its rows, the load-more row included.
    EXPECT_THAT(keysOf(flatten(sections, {"group:7", "mine", "blacklist"})),
                ElementsAre("特别关心 1", "special:2", "同学 2", "空 ", "我的好友 3/500", "黑名单 2"));
    EXPECT_EQ(sections[1].friendGroupId, 7);
    EXPECT_EQ(sections.last().rows[0].tile.detail[0].text, "已拉黑");

    // The load-more row stays while the store holds more friends than the window, wherever they belong.
    const auto loadsMore = [&](int defaultCount, int stored) {
        FriendSources more = sources;
        more.defaultCount = defaultCount;
        more.storedCount = stored;
        more.profile = {};
        return std::pair(friendSections(more)[3].loadsMore, friendSections(more)[3].header.countText());
    };
    // Six friends are loaded, and two of them stand in "我的好友". Counts of 2 and 6 are thus
    // complete; 40 stored means that more can be loaded, and so does a section count of 130.
    // Without a profile the limit disappears from the header.
    EXPECT_EQ(loadsMore(2, 6), std::pair(false, QString("2")));
    EXPECT_EQ(loadsMore(2, 40), std::pair(true, QString("2")));
    EXPECT_EQ(loadsMore(130, 6), std::pair(true, QString("130")));
}

TEST(ContactsRows, SplitsGroupsIntoCreatedAndJoined)
{
    const auto group = [](const char* id, const char* owner, bool quit = false) {
        return GroupSummaryEntity{.groupId = id, .ownerId = owner, .name = id, .quit = quit};
    };
    // Group 3 was quit and appears nowhere, though "me" owns it. Group 5 has no known owner and
    // counts as joined.
    const QList<ContactsSection> sections = groupSections(
        {group("1", "me"), group("2", "x"), group("3", "me", true), group("4", "me"), group("5", "")}, "me");
    EXPECT_THAT(keysOf(flatten(sections, {})),
                ElementsAre("我创建的群 2/4", "created:1", "created:4", "我加入的群 2", "joined:2", "joined:5"));
    EXPECT_EQ(sections[0].rows[0].tile.detail[0].text, "ID: 1");
    // The two ids differ: the pane's route takes the bare group id, while the selection uses the
    // conversation's id with its prefix.
    EXPECT_EQ(paneRouteOf(sections[0].rows[0]), "group_info:1");
    EXPECT_EQ(selectionIdOf(sections[0].rows[0]), "group_1");
    // When nothing is left to show there are no sections at all, not two empty ones.
    EXPECT_TRUE(groupSections({group("3", "me", true)}, "me").isEmpty());
}

TEST_F(ContactsTab, FirstShowBootstrapsAndARestartStartsFromTheStore)
{
    world.befriend(me, cared);
    world.home(me).friends[cared].fields["isSpecialCare"] = true;
    world.home(me).friendGroups = {QJsonObject{{"groupId", 5}, {"groupName", "同学"}, {"sortNo", 1}}};
    world.home(me).friends[peer].fields["groupId"] = 5;
    world.home(me).blacklist[blocked] = {.changedAt = world.stamp()};
    // With a conversation stored, a restart synchronises only what has changed.
    world.send(peer, chat, {"在吗"});
    // Set before the launch, so the loading text can be seen before the first friends arrive.
    server.faults().stall("/friend/bootstrap");
    launchSignedIn();
    click("翎友");
    WAIT_FOR(server.faults().stalledCount("/friend/bootstrap") > 0);
    EXPECT_TRUE(isShown("正在加载好友列表"));
    // The list stays hidden while it has nothing, so the loading text does not stand beside an
    // empty list.
    EXPECT_FALSE(list().isVisible());
    server.faults().release();
    WAIT_FOR(headers() == QStringList({"特别关心", "同学", "我的好友", "黑名单"}) && list().isVisible());
    EXPECT_EQ(rowsIn("group:5"), 1);

    click(peerName);
    EXPECT_EQ(selectedContactRouteProvider().get(), "user_profile:" + QString::number(peer));
    ASSERT_TRUE(sees("个人主页"));
    // The store must be complete before the program ends, or the next start would have to fetch
    // everything again.
    waitUntilSynced();
    quit();

    world.home(me).friends[peer].fields["remarkNickName"] = "老同学";
    // The new stamp marks the friend as changed; synchronising asks for changes, and without it
    // the new remark would not be among them.
    world.home(me).friends[peer].changedAt = world.stamp();
    // Forgets the first run's requests, so that the zero below speaks of the restart alone.
    server.clearRequests();
    launchSynced();
    click("翎友");
    ASSERT_TRUE(sees("老同学"));
    EXPECT_EQ(server.requestCount("/friend/bootstrap"), 0);
}

TEST_F(ContactsTab, GroupsOpenTheirChatOrTheirInformationAndEachTapChecksThem)
{
    const devserver::Group& hikers = world.createGroup("爬山队", me, {peer});
    const QString id = QString::number(hikers.id);
    // The same tap leads to a chat page in a narrow window and to the information pane in a wide
    // one, so each size gets its own launch.
    for (const QSize size : {narrowWindow, wideWindow}) {
        launchSynced(size);
        click("翎友");
        server.clearRequests();
        // A check may fetch all groups or only the changes, depending on what is stored, so both
        // kinds are added up.
        const auto checks = [&] {
            return server.requestCount("/group/bootstrap") + server.requestCount("/group/changes");
        };
        click("群聊");
        // Waits for the first check before the second tap, so that the two cannot merge into one.
        WAIT_FOR(checks() == 1);
        click("群聊");
        WAIT_FOR(checks() == 2);
        ASSERT_TRUE(sees("爬山队"));
        EXPECT_THAT(headers("群聊列表"), ElementsAre("我创建的群", "我加入的群"));
        click("爬山队");
        if (size == narrowWindow) {
            WAIT_FOR(routerProvider().location() == Path("/chat").with("id", "group_" + id));
        } else {
            EXPECT_EQ(selectedContactIdProvider().get(), "group_" + id);
            EXPECT_EQ(selectedContactRouteProvider().get(), "group_info:" + id);
            ASSERT_TRUE(sees("群聊信息") && sees("发消息"));
        }
        quit();
    }
}

TEST_F(ContactsTab, EntriesSearchAndPullingRefresh)
{
    launchSynced(narrowWindow);
    click("翎友");
    click("新的朋友");
    WAIT_FOR(location() == "/new_friends");
    routerProvider().pop();
    click("搜索");
    ASSERT_TRUE(sees("请输入搜索关键字"));
    // The outer spaces are dropped and the inner one stays, as the route below shows.
    fill("搜索用户/群聊", " 苏 晴 ");
    press(Qt::Key_Return);
    WAIT_FOR(routerProvider().location() == Path("/global_search").with("keyword", "苏 晴"));
    routerProvider().pop();
    // Leaving the tab empties the field.
    click("翎聊");
    click("翎友");
    EXPECT_EQ(textOf("搜索用户/群聊"), "");

    server.clearRequests();
    // Dragging a row down by 160 pixels pulls the list past its top, which asks the server for
    // changes.
    drag(find(peerName).area.center(), {0, 160});
    WAIT_FOR(server.requestCount("/friend/changes") > 0);
    click("群聊");
    // Either text will do: whether the user has groups does not matter here, only that the list
    // has finished loading.
    WAIT_FOR(isShown("我加入的群") || isShown("还没有群聊"));
    WAIT_FOR(server.requestCount("/group/changes") + server.requestCount("/group/bootstrap") == 1);
    // Six turns of the wheel at the top belong to one pull, so they add a single check to the one
    // made by the tap.
    for (int turn = 0; turn < 6; ++turn)
        wheel(list("群聊列表").mapTo(mainWindow(), list("群聊列表").rect().center()), 3);
    WAIT_FOR(server.requestCount("/group/changes") + server.requestCount("/group/bootstrap") == 2);
}

TEST_F(ContactsTab, AFriendGroupIsManagedOrDeletedFromItsHeader)
{
    world.home(me).friendGroups = {QJsonObject{{"groupId", 5}, {"groupName", "同学"}, {"sortNo", 1}}};
    world.home(me).friends[peer].fields["groupId"] = 5;
    launchSynced();
    click("翎友");
    ASSERT_TRUE(sees("同学"));
    rightClick("同学");
    ASSERT_TRUE(sees("分组: 同学"));
    click("管理分组");
    WAIT_FOR(routerProvider().location() == Path("/friend_group_manage").with("groupId", "5"));
    routerProvider().pop();

    // The deletion fails once, and the friend has to stay in the group until the server agrees.
    server.faults().fail("/friend/group/5", "网络不可用", 500, 1);
    rightClick("同学");
    click("删除分组");
    ASSERT_TRUE(sees("确定要删除分组 \"同学\" 吗？删除后该分组内的好友将移回默认分组。"));
    click("删除");
    ASSERT_TRUE(sees("删除失败: 网络不可用"));
    EXPECT_EQ(rowsIn("group:5"), 1);

    // Holding the button is a long press too.
    const QPoint header = find("同学").area.center();
    mouseDown(header);
    ASSERT_TRUE(sees("删除分组"));
    // Released only after the menu is open, since the menu must come from the holding and not from
    // the release.
    mouseUp(header);
    click("删除分组");
    click("删除");
    ASSERT_TRUE(sees("删除成功"));
    // The group's header goes and its friend moves to "我的好友" without a restart.
    WAIT_FOR(headers() == QStringList({"特别关心", "我的好友", "黑名单"}) && rowsIn("mine") == 1);
    // The server keeps a deleted group marked, so that the changes carry its end.
    EXPECT_TRUE(std::ranges::all_of(world.home(me).friendGroups,
                                    [](const QJsonValue& group) { return group["deleted"].toBool(); }));
}

TEST_F(ContactsTab, ManyFriendsWidenTheWindowInPlaceAndABurstOfRequestsShowsItsCount)
{
    launchSynced();
    // Written straight into the store after the launch, which spares the server 5000 accounts and
    // leaves the tab to read them from there.
    QJsonArray many;
    for (int n = 1; n <= 5'000; ++n)
        many.append(QJsonObject{{"friendId", 30'000 + n}, {"nickname", QString("好友%1").arg(n, 4, 10, QChar('0'))}});
    await(db().write(store::saveFriendsFromJsonBatch, currentUserId(), Json(many), std::nullopt));
    click("翎友");
    // Counted from the end: the last item is the header of the empty "黑名单", and the load-more row
    // stands just above it.
    const auto loadMore = [] { return int(list().items().size()) - 2; };
    WAIT_FOR(rowsIn("mine") == 50 && list().isVisible() &&
             list().items()[loadMore()].kind == ContactsRow::Kind::LoadMore);
    EXPECT_EQ(list().items().last().header.title, "黑名单");
    // The load-more row has 50 people above it and then their header, hence 51 back. The count
    // covers the whole store, the 5000 and the one friend from before, and not just the window.
    EXPECT_EQ(list().items()[loadMore() - 51].header.countText(), "5001");
    list().scrollToRow(loadMore());
    settle();
    // Remembered because the window grows from 50 to 100 below the visible rows: the view must
    // stay where the user was and not jump to the top.
    const int offset = list().verticalScrollBar()->value();
    EXPECT_GT(offset, 0);
    click("点击加载更多好友");
    WAIT_FOR(rowsIn("mine") == 100 && list().isVisible());
    EXPECT_EQ(list().verticalScrollBar()->value(), offset);
    EXPECT_EQ(friendLimitProvider().get(), 100);
    // Painted rows: no widget for any.
    EXPECT_LT(list().findChildren<QWidget*>().size(), 10);

    // A burst of 200 separate pushes. The badge stops at "99+", and the entry for group
    // applications must not pick up any of them.
    for (int n = 1; n <= 200; ++n)
        world.raise(me, MessageType::FriendRequest, {{"sendId", 30'000 + n}, {"recvId", me}});
    WAIT_FOR(badgeOf("新的朋友") == "99+");
    EXPECT_EQ(badgeOf("群申请"), "");
}

TEST_F(ContactsTab, AnotherAccountSeesNoneOfTheLastOnesRowsOrBadge)
{
    world.befriend(me, cared);
    launchSynced();
    click("翎友");
    ASSERT_TRUE(sees(server.accounts().at(cared).nickName()));
    world.raise(me, MessageType::FriendRequest, {{"sendId", blocked}});
    // The first account has to own a badge before the change; otherwise its absence afterwards
    // would prove nothing.
    WAIT_FOR(badgeOf("新的朋友") == "1");

    // Signs in as the peer while the program keeps running, so anything held in memory for the
    // first account must be dropped and not merely left unloaded.
    await(CurrentUserNotifier::instance().loginSuccess(server.accounts().issueTokens(peer).toJson()));
    WAIT_FOR(currentUserId() == QString::number(peer));
    click("翎友");
    // The peer's only expected friend is the first user. His name shows that the new list has
    // loaded, and only then does the absence of the old row mean something.
    ASSERT_TRUE(sees(server.accounts().at(me).nickName()));
    EXPECT_FALSE(isShown(server.accounts().at(cared).nickName()));
    EXPECT_EQ(badgeOf("新的朋友"), "");
}

} // namespace ondrel::test
