#include "features/contacts/routes.h"

#include "features/contacts/add_friend_page.h"
#include "features/contacts/contacts_page.h"
#include "features/contacts/global_search_page.h"
#include "features/contacts/new_friends_page.h"
#include "features/contacts/search_chat_history_page.h"
#include "features/contacts/system_announcement_page.h"

namespace ondrel {

namespace {

QWidget* addFriend(const RouteRequest& request)
{
    const Json query = request.query;
    return new AddFriendPage(query["userId"].optText(), int(query["source"].integer(searchSource)));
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
        // The searches and the announcements.
        {"/global_search",
         [](const RouteRequest& request) { return new GlobalSearchPage(request.query["keyword"].text()); }},
        {"/search_chat_history",
         [](const RouteRequest& request) {
             return new SearchChatHistoryPage(request.query.first("sessionId", "id").text());
         }},
        {"/system_announcement", plainPage<SystemAnnouncementPage>},
    };
}

} // namespace ondrel
