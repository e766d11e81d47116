#pragma once

#include "core/common/state.h"
#include "core/common/task.h"
#include "core/people/profile.h"

#include <QStringList>

namespace ondrel {

/// How the profile page finds the user it shows: from the page's memory or what the directory knows at once, then
/// from the store, then from the server, and the preview pictures of the user's latest moments. A later load merges
/// into what an earlier one left; the last change wins.
class UserProfileLoader : public QObject {
public:
    /// `userId` may be empty: the page then shows the user "2".
    UserProfileLoader(const QString& userId, bool isSelf);

    /// The own profile: asked so, or the signed-in user's id.
    bool isSelf() const;
    /// The user whom the page shows.
    QString id() const;
    /// For another user who was loaded; for the own profile the signed-in user.
    Profile person() const;
    /// The rest of what was loaded of the user, or of the own profile.
    Json profile() const;
    bool isFriend() const { return m_isFriend; }
    /// The store has said that the user is no friend: a friend row that turns up later came after the load.
    bool foundNoFriendRow() const { return m_foundNoFriendRow; }
    const QStringList& momentImages() const { return m_momentImages; }
    bool momentsLoaded() const { return m_momentsLoaded; }

    /// After every change of the values above.
    Stream<> changed;

    /// Loads the profile and then the moments.
    Task<> load();

private:
    Task<> loadOther();
    Task<> loadSelf();
    Task<> refresh(QString account, bool friendFlag);
    Task<> fetchMoments();
    void take(QString account, Profile person, QJsonObject profile, bool friendFlag);
    void remember(const QString& account);

    const QString m_userId;
    const bool m_isSelf;
    Profile m_person;
    QJsonObject m_profile;
    bool m_isFriend = false;
    bool m_foundNoFriendRow = false;
    QStringList m_momentImages;
    bool m_momentsLoaded = false;
};

} // namespace ondrel
