#pragma once

#include "shared/utils/meeting_launch.h"

/// What the meeting entry page reads of the own profile and of the answers of "create" and "join".
namespace ondrel::meetingEntry {

/// The member's meeting limit, "maxMeetingCount" at the top of the profile or under "data"; none when it is absent,
/// empty or no integer.
std::optional<int> limitOf(const Json& profile);
/// The own nickname, at the top of the answer or under "data", else "参会者".
QString nicknameOf(const Json& profile);

/// A meeting window's launch, or the toast that stands in for it.
struct Outcome {
    std::optional<MeetingLaunch> launch;
    QString refusal;
};

/// The host's window from a create answer; an absent answer, an empty token or missing data are refused.
Outcome ofCreated(const Json& answer);
/// A participant's window from a join answer, for the number as typed and the own name.
Outcome ofJoined(const Json& answer, const QString& roomId, const QString& displayName);

} // namespace ondrel::meetingEntry
