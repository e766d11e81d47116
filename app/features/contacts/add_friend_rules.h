#pragma once

#include "core/people/group.h"
#include "core/people/profile.h"

namespace ondrel {

/// Where a friend application says the user was found, when nobody says otherwise: the search.
inline constexpr int searchSource = 1;

/// One user or group that the user search found.
struct SearchHit {
    enum class Kind {
        /// Drawn as a user, but neither its row nor its button does anything.
        unknown,
        user,
        group,
    };

    Kind kind = Kind::unknown;
    Profile person;
    Group group;
    /// The user object, which becomes the application's target.
    QJsonObject user;
    QString phone;
    QString email;

    bool isGroup() const { return kind == Kind::group; }
    /// The id that the row shows and opens: the user's or the group's.
    QString id() const { return isGroup() ? group.groupId : person.userId; }
};

/// The hits of a search in the server's order, without those that are no object and without the searcher's own.
QList<SearchHit> searchHitsOf(const QJsonArray& answer, const QString& ownId);

/// The second line of a hit: the phone number or e-mail address that the keyword matched, else its number.
QString hitDetail(const SearchHit& hit, const QString& keyword);

/// An avatar address, or the generated picture for `seed` where it is none.
QString avatarOrCartoon(const QString& avatar, const QString& seed, bool isGroup = false);

/// The user to whom an application goes, as its card shows them.
struct ApplicationTarget {
    static ApplicationTarget of(const QJsonObject& user);

    Profile person;
    /// The picture: the user's own, else the generated one of their seed.
    QString avatar;
    bool isFemale = false;
    int level = 1;
};

} // namespace ondrel
