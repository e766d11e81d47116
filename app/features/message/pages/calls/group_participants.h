#pragma once

#include "core/people/profile.h"

namespace ondrel {

/// Who takes part in a group call, as the invitation and the members' signals tell it: for the cards' names and
/// device marks, and for the rule that a call of fewer than two ends. Ids are compared as texts.
class GroupParticipants {
public:
    /// The invitation's list; anything but a JSON list of objects gives nobody.
    static GroupParticipants fromUserInfos(const QString& userInfos);

    /// A member has joined (signal 207): its entry is replaced or appended, with "群成员", no picture, the camera off
    /// and the microphone on for what `content` leaves out.
    void joined(const QString& id, const QJsonObject& content);
    /// A member's devices changed (signal 211); a key the content lacks becomes none. False for an unknown member.
    bool devicesChanged(const QString& id, const QJsonObject& content);
    /// Every entry of the member.
    void remove(const QString& id);

    qsizetype count() const { return m_entries.size(); }

    /// What the card of a remote member shows; "成员" with both devices on for one without an entry.
    struct Card {
        QString name;
        bool isCameraOff = false;
        bool isMuted = false;
    };
    Card cardOf(const QString& id) const;

private:
    struct Entry {
        QString id;
        Profile person;
        /// As the signals gave them: absent where a signal left the device out.
        Json camera;
        Json microphone;
    };
    static Entry entryOf(const QString& id, const Json& given);
    Entry* find(const QString& id);

    QList<Entry> m_entries;
};

} // namespace ondrel
