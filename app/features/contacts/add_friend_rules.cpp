/*
 * Turns the server's raw search answer and single user objects into values that rows and cards can
 * show. Each array element becomes a SearchHit, hitDetail picks that hit's second line, and
 * ApplicationTarget::of reads a user object for the application's card. The functions keep no
 * state between calls, so their order does not matter.
 */
#include "features/contacts/add_friend_rules.h"

#include "core/network/app_env.h"

namespace ondrel {

namespace {

/// Shown for a user who has neither a picture nor a seed of their own.
constexpr char defaultAvatarSeed[] = "ondrel";

} // namespace

QList<SearchHit> searchHitsOf(const QJsonArray& answer, const QString& ownId)
{
    QList<SearchHit> hits;
    for (const QJsonValue& element : answer) {
        if (!element.isObject())
            continue;
        const Json hit(element);
        // A missing type reads as 1, so the element is parsed as a user; its kind still stays
        // unknown, because that also requires the type to be present.
        const qint64 type = hit["type"].integer(1);
        SearchHit found;
        if (type == 2) {
            if (hit["group"].isObject())
                found.kind = SearchHit::Kind::group;
            found.group = Group::fromJson(hit["group"]);
        } else {
            const Json user = hit["user"];
            if (type == 1 && user.isObject() && hit["type"].isPresent())
                found.kind = SearchHit::Kind::user;
            found.user = user.object();
            found.person = Profile::fromJson(user.isObject() ? user : Json());
            found.phone = user["phone"].text();
            found.email = user["email"].text();
            // Without a user object the element's own id is compared instead. An empty ownId drops
            // nobody.
            const QString id = user.isObject() ? found.person.userId : hit["id"].text();
            if (!ownId.isEmpty() && id == ownId)
                continue;
        }
        hits.append(found);
    }
    return hits;
}

QString hitDetail(const SearchHit& hit, const QString& keyword)
{
    if (hit.isGroup())
        return "ID: " + firstFilled({hit.group.beautifulMark, QString(hit.group.groupId).remove("group_")});
    if (!hit.phone.isEmpty() && keyword == hit.phone)
        return "手机: " + hit.phone;
    if (!hit.email.isEmpty() && keyword == hit.email)
        return "邮箱: " + hit.email;
    return "ID: " + hit.person.shownNumber();
}

QString avatarOrCartoon(const QString& avatar, const QString& seed, bool isGroup)
{
    if (avatar.startsWith(u"http"))
        return avatar;
    return AppEnv::cartoonAvatarUrl(seed, isGroup ? AppEnv::CartoonStyle::Group : AppEnv::CartoonStyle::Person);
}

ApplicationTarget ApplicationTarget::of(const QJsonObject& object)
{
    const Json user(object);
    ApplicationTarget target{.person = Profile::fromJson(user)};
    target.avatar = user.contains("headImage") ? target.person.avatar
                                               : AppEnv::cartoonAvatarUrl(user["avatarSeed"].text(defaultAvatarSeed));
    // When both are there, "sex" wins over "gender": 0 is female, and a value that gives no number
    // falls back to 1, which is not.
    target.isFemale = user.contains("sex") ? user["sex"].integer(1) == 0 : user["gender"].text() == u"female";
    target.level = int(user.first("userLevel", "level").integer(1));
    return target;
}

} // namespace ondrel
