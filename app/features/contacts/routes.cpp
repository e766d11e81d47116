/*
 * Maps the contacts feature's paths to the pages they open. A page that needs no arguments uses
 * plainPage; the others have a small builder that reads the request's query or extra and supplies
 * a default where one is needed. Builders return a new widget for each request.
 */
#include "features/contacts/routes.h"

#include "features/contacts/add_friend_page.h"
#include "features/contacts/contacts_page.h"
#include "features/contacts/edit_remark_page.h"
#include "features/contacts/friend_group_manage_page.h"
#include "features/contacts/friend_group_select_page.h"
#include "features/contacts/friend_rules.h"
#include "features/contacts/friend_selector_page.h"
#include "features/contacts/global_search_page.h"
#include "features/contacts/new_friends_page.h"
#include "features/contacts/search_chat_history_page.h"
#include "features/contacts/system_announcement_page.h"

namespace ondrel {

namespace {

// The user id is optional here, and a link that names no source counts as coming from the search.
QWidget* addFriend(const RouteRequest& request)
{
    const Json query = request.query;
    return new AddFriendPage(query["userId"].optText(), int(query["source"].integer(searchSource)));
}

QWidget* editRemark(const RouteRequest& request)
{
    const Json remark = request.extra.json();
    // Presence decides, not content: an extra that is present but empty opens the editor empty,
    // and only an absent one gives the default remark.
    return new EditRemarkPage(request.extra.isPresent() ? remark.text() : QString::fromUtf16(defaultRemarkText));
}

QWidget* friendGroupManage(const RouteRequest& request)
{
    // A group id that is missing or is no number becomes 0.
    return new FriendGroupManagePage(parseInteger(request.query["groupId"].text()).value_or(0));
}

QWidget* friendGroupSelect(const RouteRequest& request)
{
    return new FriendGroupSelectPage(request.query["friendId"].text());
}

} // namespace

RouteTable contactRoutes()
{
    return {
        // Friend requests and adding friends.
        {"/new_friends", plainPage<NewFriendsPage>},
        {"/add_friend", addFriend},
        // The tab's list column.
        {"/contacts", plainPage<ContactsPage>},
        // The remark editor, the friend-group pages and the friend selector.
        {"/edit_remark", editRemark},
        {"/friend_group_manage", friendGroupManage},
        {"/friend_group_select", friendGroupSelect},
        {"/friend_selector", plainPage<FriendSelectorPage>},
        // The searches and the announcements.
        {"/global_search",
         [](const RouteRequest& request) { return new GlobalSearchPage(request.query["keyword"].text()); }},
        {"/search_chat_history",
         [](const RouteRequest& request) {
             // Callers may name the conversation by either key; sessionId is asked for first.
             return new SearchChatHistoryPage(request.query.first("sessionId", "id").text());
         }},
        {"/system_announcement", plainPage<SystemAnnouncementPage>},
    };
}

} // namespace ondrel
