/*
 * Checks that a person appears under the same name in the conversation list, the chat, the forward
 * selector and the "@" member choice, and that group members are sorted and named by fixed rules.
 * The fixture builds the friends, their remarks, a greeting from each and a common group on the
 * server before the client launches, so the first sync delivers them. The screens are then visited
 * in turn, and the widgets around a found text tell which screen shows it.
 */
#include "chat/chat_test.h"
#include "core/common/session_id_util.h"
#include "features/message/chat/chat_page.h"
#include "features/message/conversations/session_list_view.h"
#include "features/message/forward/forward_selector_page.h"
#include "services/message/forward_request.h"
#include "services/people/group_members.h"
#include "services/people/member_order.h"
#include "shared/kit/layout.h"
#include "shared/navigation/responsive_util.h"
#include "shared/providers/shell_providers.h"

namespace ondrel::test {
namespace {

/// Whether the text is shown inside a widget of this kind.
template <class Within>
bool shownIn(const QString& text)
{
    // The text may be drawn by the wanted widget itself or by one nested in it, so both are tried.
    return std::ranges::any_of(findAll(text), [](const Spot& spot) {
        return dynamic_cast<Within*>(spot.widget) || ancestorOf<Within>(spot.widget);
    });
}

// An empty remark means that none is set; the last field is the name expected on the screens.
struct Person {
    devserver::UserId id;
    QJsonObject profile;
    QString remark;
    QString shown;
};

class Names : public ChatTest {
protected:
    Names()
    {
        for (const Person& person : people) {
            Account account{.id = person.id, .profile = person.profile};
            server.accounts().add(account);
            world.befriend(me, person.id);
            if (!person.remark.isEmpty())
                world.home(me).friends[person.id].fields["remarkNickName"] = person.remark;
            // The greeting gives the friend a conversation, without which the session list would
            // have no row to show.
            world.send(person.id, devserver::World::chatOf(me, person.id), {"你好"});
        }
        QList<devserver::UserId> ids;
        for (const Person& person : people)
            ids.append(person.id);
        groupChat = devserver::World::chatOf(world.createGroup("众人", me, ids));
    }

    using Account = devserver::Account;
    const QList<Person> people{
        {me + 2, {{"nickName", "阿二"}}, "二哥", "二哥"},
        {me + 3, {{"nickName", "阿三"}}, "", "阿三"},
        {me + 4, {{"nickName", "官方客服"}}, "", "官方客服"},
        {me + 5, {{"nickName", "阿五"}, {"status", 1}}, "", "阿五"},
        {me + 6, {{"nickName", "阿六"}, {"isBanned", true}}, "", "阿六"},
    };
    QString groupChat;
};

TEST_F(Names, EveryScreenShowsAPersonUnderOneName)
{
    launchSynced();
    for (const Person& person : people) {
        SCOPED_TRACE(person.shown.toStdString());
        WAIT_FOR(shownIn<SessionListView>(person.shown));
        selectedSessionIdProvider().set(devserver::World::chatOf(me, person.id));
        WAIT_FOR(shownIn<ChatPage>(person.shown));
    }

    ResponsiveUtil::push(mainWindow(), "/forward_selector", ForwardRequest{messages(chat), chat, false});
    for (const Person& person : people) {
        SCOPED_TRACE(person.shown.toStdString());
        WAIT_FOR(shownIn<ForwardSelectorPage>(person.shown));
    }
    // Closes the selector, so that the group chat can be used next.
    press(Qt::Key_Escape);

    open(groupChat);
    // The extra one is the group's creator. The members must be loaded before "@" is typed, or the
    // choice could be incomplete.
    WAIT_FOR(std::ssize(members().peek(SessionIdUtil::groupIdOf(groupChat))) == std::ssize(people) + 1);
    field().setFocus();
    type("@");
    for (const Person& person : people) {
        SCOPED_TRACE(person.shown.toStdString());
        WAIT_FOR(std::ranges::any_of(findAll(person.shown), [](const Spot& spot) {
            // These names already stand in the conversation list and may stand in the chat, so
            // only a match outside both proves that the member choice shows them.
            return !ancestorOf<SessionListView>(spot.widget) && !ancestorOf<ChatPage>(spot.widget);
        }));
    }
}

TEST(Members, RankOwnerThenManagersThenIdsAsText)
{
    const auto member = [](const char* id, bool manager = false) {
        return GroupMemberEntity{.memberUserId = id, .isManager = manager};
    };
    const auto ids = [](const QList<GroupMemberEntity>& members) {
        QStringList out;
        for (const GroupMemberEntity& each : members)
            out << each.memberUserId;
        return out.join(' ');
    };
    QList list{member("9"), member("100"), member("7", true), member("10"), member("5"), member("3", true)};
    sortMembers(list, "5");
    // Owner "5" comes first, then managers "3" and "7", then the others compared as text, where
    // "10" and "100" come before "9".
    EXPECT_EQ(ids(list), "5 3 7 10 100 9");
    sortMembers(list, "");
    // With no owner given, "5" takes its ordinary place between "100" and "9".
    EXPECT_EQ(ids(list), "3 7 10 100 5 9");

    GroupMemberEntity named = member("1");
    EXPECT_EQ(memberName(named), "成员");
    named.showNickName = "阿明";
    EXPECT_EQ(memberName(named), "阿明");
    // A remark that is present but empty must not hide the member's shown name.
    named.remarkNickName = "";
    EXPECT_EQ(memberName(named), "阿明");
    named.remarkNickName = "明哥";
    EXPECT_EQ(memberName(named), "明哥");
}

} // namespace
} // namespace ondrel::test
