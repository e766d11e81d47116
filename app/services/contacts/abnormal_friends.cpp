#include "services/contacts/abnormal_friends.h"

#include "services/api/contacts_api_service.h"

namespace ondrel {

namespace {

QList<AbnormalFriend> friendsIn(const Json& list, bool byUserId)
{
    QList<AbnormalFriend> friends;
    for (const Json& record : list.items())
        if (record.isObject())
            friends.append(abnormalFriendOf(record, byUserId));
    return friends;
}

} // namespace

AbnormalFriend abnormalFriendOf(const Json& record, bool byUserId)
{
    const QString id = (byUserId ? record.first("userId", "id") : record["id"]).text();
    Profile person = Profile::fromJson(record);
    person.userId = id;
    return {id, person.shownName("用户_" + id), person};
}

namespace AbnormalFriends {

Task<AbnormalPage> fetchCategory(QString category, int pageSize)
{
    const Json page = co_await ContactsApiService::fetchFriendStatusPage(category, pageSize);
    co_return AbnormalPage{friendsIn(page["records"], false), page["total"].optInteger()};
}

Task<QList<AbnormalFriend>> fetchBlackedMe()
{
    co_return friendsIn(co_await ContactsApiService::fetchBlackedMeList(), true);
}

} // namespace AbnormalFriends

} // namespace ondrel
