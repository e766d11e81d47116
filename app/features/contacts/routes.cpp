#include "features/contacts/routes.h"

#include "features/contacts/add_friend_page.h"
#include "features/contacts/contacts_page.h"
#include "features/contacts/new_friends_page.h"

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
    };
}

} // namespace ondrel
