#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

namespace ondrel::devserver {

/// The API key and secret that the media server and the service share: from ONDREL_MEETING_API_KEY and
/// ONDREL_MEETING_API_SECRET when set, else made afresh for this process.
struct MeetingKeys {
    QString key;
    QByteArray secret;

    static MeetingKeys fromEnvironment();
};

/// What a media server token lets its holder do.
struct MeetingGrant {
    QString identity;
    QString name;
    QString metadata;
    QString room;
    bool canPublish = true;
    bool canSubscribe = true;
    bool canPublishData = true;
    /// For the service's orders rather than a participant.
    bool roomAdmin = false;
    std::chrono::seconds lifetime = std::chrono::hours(6);
};

/// An HS256 JSON web token: `iss` the key, `sub` the identity, `name`, `metadata`, `nbf` and `exp` around `nowMs`, and
/// the grant under `video`.
QString signMeetingToken(const MeetingGrant& grant, const MeetingKeys& keys, qint64 nowMs);

} // namespace ondrel::devserver
