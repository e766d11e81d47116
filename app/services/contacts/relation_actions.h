#pragma once

#include "core/common/task.h"
#include "services/account/account_bound.h"

#include <QStringList>

namespace ondrel {

/// What the bulk pages change: friends leave and groups are quit by the hundred. Each runs to its end when its page has
/// closed, one store job for each friend or group, in order, and fails with the error to show.
class RelationActions : public AccountBound {
public:
    static RelationActions& instance();

    /// One request for all of them; then each friend leaves this device with the one-to-one chat. A failure leaves the
    /// friends not yet removed here as they are.
    Task<> deleteFriends(QStringList friendIds);
    /// One request for all of them; this device learns of it from the server.
    Task<> deleteFriendsOnServer(QStringList friendIds);
    /// One request for all of them, with the ids as integers where they parse; then each group's chat is cleared and
    /// the group is marked as quit. The chat with a user of the same number stays.
    Task<> quitGroups(QStringList groupIds);
    /// One request for all of them, with the ids as the texts given; this device learns of it from the server.
    Task<> quitGroupsOnServer(QStringList groupIds);
    /// One request that switches do-not-disturb on for the chats with these friends and of these groups, with the ids
    /// as integers where they parse; the store learns of it from the synchronisation.
    Task<> silenceChats(QStringList friendIds, QStringList groupIds);
    /// The same with the ids as the texts given.
    Task<> silenceChatsByText(QStringList friendIds, QStringList groupIds);
};

} // namespace ondrel
