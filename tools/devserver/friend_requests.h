#pragma once

#include "devserver/server.h"

namespace ondrel::devserver {

/// Everybody's friend requests: `server.state<FriendRequests>()`. Each change raises its events, and an approval makes
/// friends in the world, stamped for the synchronisation.
class FriendRequests {
public:
    static constexpr char keptAs[] = "friendRequests";

    explicit FriendRequests(Server& server) : m_server(server) {}

    /// A pending request, or the one that already waits from `sender` to `receiver` with the new greeting. The
    /// addressee hears of a new one (event 70).
    qint64 apply(UserId sender, UserId receiver, const QString& remark, int source = 1);
    /// By the addressee: both become friends (71 to the applicant, 80 to both).
    void approve(UserId by, qint64 id);
    /// By the addressee (72 to the applicant).
    void reject(UserId by, qint64 id);
    /// By the applicant: the request is gone (73 to the addressee).
    void recall(UserId by, qint64 id);

    /// What a user sent and received, newest first, with both sides' names and pictures as they are now.
    QJsonArray listOf(UserId user) const;
    /// The record, without names; it refuses the request when there is none.
    QJsonObject& at(qint64 id);

    QJsonObject save() const;
    void load(const Json& saved);

private:
    QJsonObject& pendingFor(UserId by, const char* side, qint64 id);

    Server& m_server;
    std::map<qint64, QJsonObject> m_requests;
};

} // namespace ondrel::devserver
