/*
 * Drives the global search and the chat history search through the window, against a development
 * server that the test holds. The fixture creates a group with the number 4242, and the tests put
 * messages into the world, launch, wait until the sync has stored them, then type, click and read
 * what is shown. Messages are sent before launching because the launch helper waits for one in the
 * group. Requests are counted as well, to show that the global search asks the server nothing.
 */
#include "core/database/app_database.h"
#include "core/database/group_store.h"
#include "core/database/message_store.h"
#include "devserver/pictures.h"
#include "features/contacts/chat_history_search.h"
#include "features/contacts/history_results.h"
#include "services/account/account_providers.h"
#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/providers/shell_providers.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

using devserver::World;

class Searches : public WorldTest {
protected:
    const devserver::UserId third = peer + 1;
    // Members are initialised in the order they are declared, so this has to stay below `third`
    // and above `groupChat`.
    devserver::Group& group = world.createGroup("山海经读书会", peer, {me, third}, 4242);
    const QString groupChat = World::chatOf(group);

    // Returns once the group's summary and at least one of its messages are stored. A test has to
    // send something to the group beforehand, or the second wait cannot be met.
    void launchWithGroup(QSize size = wideWindow)
    {
        launchSynced(size);
        WAIT_FOR(await(db().read(store::getGroupSummary, currentUserId(), QString("4242"))).has_value());
        WAIT_FOR(!messages(groupChat).isEmpty());
    }

    /// The requests since `clearRequests` that were more than pictures.
    QStringList calls() const
    {
        QStringList paths;
        // Pictures are fetched whenever something happens to be drawn, so they say nothing about
        // whether a search asked the server.
        for (const auto& request : server.requests())
            if (!request.path.startsWith(u"/7.x/") && !request.path.startsWith(u"/files/"))
                paths.append(request.path);
        return paths;
    }

    /// A hit of the history search, rather than the same text in the chat behind it.
    static void clickHit(const QString& text)
    {
        WAIT_FOR(std::ranges::any_of(findAll(text), isHit));
        // The spots are looked up again after settling, because the list may still have moved
        // after the wait found the hit.
        settle();
        const QList<Spot> spots = findAll(text);
        clickAt(std::ranges::find_if(spots, isHit)->area.center());
    }
    // The widget under the text tells the two apart: a hit lies somewhere inside a
    // HistoryResultList, a chat bubble does not.
    static bool isHit(const Spot& spot) { return ancestorOf<HistoryResultList>(spot.widget) != nullptr; }

    void publishMedia()
    {
        // One published picture serves all three messages: as the image itself, as the poster of a
        // video and as the address behind a file name.
        const QString photo =
            devserver::publishPicture(server, "p.jpg", [] { return devserver::paintLandscape(1, {300, 200}); });
        world.send(peer, groupChat, {Json(QJsonObject{{"url", photo}, {"thumbUrl", photo}}).encode(), 1});
        world.send(third, groupChat, {Json(QJsonObject{{"videoUrl", photo + ".mp4"}, {"poster", photo}}).encode(), 4});
        world.send(third, groupChat, {Json(QJsonObject{{"name", "山行预算.xlsx"}, {"url", photo}}).encode(), 2});
    }
};

TEST_F(Searches, GlobalSearchFindsFriendsAndGroupsInTheStoreAlone)
{
    world.home(me).friends[peer].fields["remarkNickName"] = "蓝色星球";
    // launchWithGroup needs this message, and the end of the test looks for it again in the opened
    // chat.
    world.send(peer, groupChat, {"这周读第三章"});
    launchWithGroup();
    server.clearRequests();
    routerProvider().push(Path("/global_search").with("keyword", "蓝色"));
    ASSERT_TRUE(sees("蓝色星球"));
    EXPECT_TRUE(isShown("联系人"));
    EXPECT_FALSE(isShown("群聊"));

    // Blank input brings back the hint, a percent sign is an ordinary character that no name
    // holds, and 4242 finds the group by its number.
    const QList<std::pair<QString, QString>> typed{
        {"  ", "输入关键字搜索联系人、群聊"}, {"%", "没有找到相关结果"}, {"4242", "山海经读书会"}};
    for (const auto& [keyword, shown] : typed) {
        fill("搜索", keyword);
        ASSERT_TRUE(sees(shown)) << keyword.toStdString();
    }
    EXPECT_TRUE(isShown("ID: 4242"));
    EXPECT_FALSE(isShown("蓝色星球"));
    // No request but those for pictures has arrived since clearRequests, so the results came from
    // the local store.
    EXPECT_EQ(calls(), QStringList());

    click("山海经读书会");
    WAIT_FOR(selectedSessionIdProvider().get() == groupChat);
    ASSERT_TRUE(sees("这周读第三章"));
    EXPECT_EQ(currentTabProvider().get(), 0);
}

TEST_F(Searches, HistorySearchFindsTextsPicturesAndFilesOfAGroup)
{
    server.accounts().at(third).profile["nickName"] = "老周";
    world.send(peer, groupChat, {"周末去爬山吗"});
    world.send(third, groupChat, {"100% 同意爬山"});
    world.send(me, groupChat, {"爬山_装备清单"});
    // Holds neither a percent sign nor an underscore, so it would turn up below if either keyword
    // were read as a wildcard.
    world.send(peer, groupChat, {"打折 50 off"});
    publishMedia();
    launchWithGroup(narrowWindow);
    routerProvider().push(Path("/search_chat_history").with("sessionId", groupChat));
    ASSERT_TRUE(sees("快速搜索群聊内容"));

    type("爬山");
    ASSERT_TRUE(sees("周末去爬山吗"));
    EXPECT_TRUE(isShown("100% 同意爬山") && isShown("爬山_装备清单"));
    ASSERT_TRUE(sees("老周"));
    ASSERT_TRUE(sees(server.accounts().at(peer).nickName()));

    // The wildcards of LIKE match only themselves.
    for (const auto& [keyword, found] :
         QList<std::pair<QString, QString>>{{"%", "100% 同意爬山"}, {"_", "爬山_装备清单"}}) {
        fill("搜索聊天内容", keyword);
        ASSERT_TRUE(sees(found));
        EXPECT_TRUE(seesNo("周末去爬山吗"));
        EXPECT_FALSE(isShown("打折 50 off"));
    }
    fill("搜索聊天内容", "没有这句");
    ASSERT_TRUE(sees("未搜索到与'没有这句'相关的内容"));

    // No step clears the keyword that has just found nothing, yet the file tab has to list the
    // file.
    click("文件");
    ASSERT_TRUE(sees("[文件] 山行预算.xlsx"));
    EXPECT_FALSE(isShown("100% 同意爬山"));

    click("图片与视频");
    ASSERT_TRUE(sees("[视频]"));
    click("[图片]");
    WAIT_FOR(location() == "/photo_viewer");
    // The viewer lies on top of the search page, which the remaining steps need again.
    routerProvider().pop();

    click("全部");
    fill("搜索聊天内容", "周末");
    clickHit("周末去爬山吗");
    WAIT_FOR(location() == "/chat");
}

TEST_F(Searches, AHitInTheChatSettingsDrawerClosesItAndShowsTheChat)
{
    world.send(peer, chat, {"明天见"});
    world.send(me, chat, {"明天几点"});
    launchSynced();
    // Both messages have to be stored before the drawer searches for them.
    WAIT_FOR(messages(chat).size() == 2);
    selectedSessionIdProvider().set(chat);
    click("更多");
    click("查找聊天记录");
    ASSERT_TRUE(sees("快速搜索聊天内容"));
    type("明天");
    ASSERT_TRUE(sees(server.accounts().at(me).nickName()));
    ASSERT_TRUE(sees(server.accounts().at(peer).nickName()));
    // The same text also stands in the chat beside the drawer, and a click there would close
    // nothing.
    clickHit("明天几点");
    ASSERT_TRUE(seesNo("查找聊天记录"));
    EXPECT_FALSE(isShown("聊天设置"));
    EXPECT_EQ(selectedSessionIdProvider().get(), chat);
}

TEST_F(Searches, InTheDrawersSmallCellsThePictureTimeBreaksRatherThanBeingCut)
{
    const QString photo =
        devserver::publishPicture(server, "p.jpg", [] { return devserver::paintLandscape(1, {300, 200}); });
    world.send(peer, chat, {Json(QJsonObject{{"url", photo}, {"thumbUrl", photo}}).encode(), 1});
    launchSynced();
    WAIT_FOR(messages(chat).size() == 1);
    selectedSessionIdProvider().set(chat);
    click("更多");
    click("查找聊天记录");
    click("图片与视频");
    WAIT_FOR(!descendantsOf<HistoryMediaGrid>(mainWindow()).isEmpty());
    // The time holds a space and may be painted as one part or broken there into several, so the
    // checks accept both forms.
    const QString time = ChatHistorySearch::cellTime(messages(chat).first());
    const QStringList lines = time.split(' ');
    for (const QString& line : lines)
        ASSERT_TRUE(sees(line));
    for (const PaintedPart& part : descendantsOf<HistoryMediaGrid>(mainWindow()).first()->paintedParts())
        if (lines.contains(part.text) || part.text == time)
            EXPECT_GE(part.area.width(), textWidth(part.text, {10, colors::white})) << part.text.toStdString();
}

} // namespace
} // namespace ondrel::test
