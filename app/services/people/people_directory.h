#pragma once

#include "core/people/profile.h"
#include "services/people/directory.h"

namespace ondrel {

/// Who a user is, for every screen. A watch starts from memory, so that the first frame is complete, is corrected by
/// the store and refreshed from the server; what the server says is saved.
class PeopleDirectory : public Directory<Profile, bool> {
public:
    static PeopleDirectory& instance();
    PeopleDirectory() : Directory(10000) {}

    /// Takes what a list, a frame or an answer said of a user, over what memory knows, and tells the watchers.
    void learn(const Profile& profile, Profile::Source source = Profile::Source::partial);

private:
    Profile blank(const QString& userId) const override { return {.userId = userId}; }
    /// Group keys and the like are nobody's.
    bool isAskable(const QString& userId) const override { return !userId.isEmpty() && !userId.contains(u'_'); }
    void watchStore(const QString& userId, const QObject* life) override;
    Task<bool> fetch(QString userId) override;
    Task<> readStored(QString userId);
};

inline PeopleDirectory& people()
{
    return PeopleDirectory::instance();
}

} // namespace ondrel
