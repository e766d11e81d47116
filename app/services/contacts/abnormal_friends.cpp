/*
 * Fetches lists of friends from the contacts service and turns their records into rows for
 * display. Both fetches go through friendsIn and abnormalFriendOf, and differ in which key names
 * the user.
 */
#include "services/contacts/abnormal_friends.h"

#include "services/api/contacts_api_service.h"

namespace ondrel {

namespace {

// Records that are no objects are skipped, so there can be fewer rows than the server counted.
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
    // Overwrites whatever id the profile was read with, so that the row and its person name the
    // same user.
    person.userId = id;
    return {id, person.shownName("用户_" + id), person};
}

namespace AbnormalFriends {

Task<std::optional<AbnormalPage>> fetchCategory(QString category, int pageSize)
{
    const Json page = co_await ContactsApiService::fetchFriendStatusPage(category, pageSize);
    // A reply whose data is none comes as its envelope, which holds neither key.
    if (!page["records"].isPresent() && !page["total"].isPresent())
        co_return std::nullopt;
    // Either key alone is enough for a page; a missing total stays absent instead of becoming 0.
    co_return AbnormalPage{friendsIn(page["records"], false), page["total"].optInteger()};
}

Task<QList<AbnormalFriend>> fetchBlackedMe()
{
    co_return friendsIn(co_await ContactsApiService::fetchBlackedMeList(), true);
}

} // namespace AbnormalFriends

} // namespace ondrel
