/*
 * Turns the service's answers into plain values for the entry page, without any network or UI of
 * its own. `ofCreated` and `ofJoined` pass two gates: a hollow answer is refused before anything
 * is read, and a launch without its room data is refused afterwards. The `Outcome` they return
 * holds either a launch or a refusal text, not both.
 */
#include "features/meeting/models/meeting_entry.h"

#include "core/people/own_profile.h"

namespace ondrel::meetingEntry {

namespace {

/// At the top of the answer, else in its "meetingResult".
Json nested(const Json& answer, const char* key)
{
    return answer[key].orElse(answer["meetingResult"][key]);
}

/// Absent, or a token whose text is empty.
bool isHollow(const Json& answer)
{
    // A missing token is not hollow; the check of the finished launch deals with it.
    return !answer.isPresent() || (answer["token"].isPresent() && answer["token"].text().isEmpty());
}

} // namespace

std::optional<int> limitOf(const Json& profile)
{
    const QString text = profile["maxMeetingCount"].orElse(profile["data"]["maxMeetingCount"]).text();
    bool isInteger = false;
    const int limit = text.toInt(&isInteger);
    return isInteger ? std::optional(limit) : std::nullopt;
}

QString nicknameOf(const Json& profile)
{
    return firstFilled({OwnProfile::fromJson(profile).nickname, "参会者"});
}

Outcome ofCreated(const Json& answer)
{
    if (isHollow(answer))
        return {.refusal = "创建会议失败，服务器未返回有效数据"};
    MeetingLaunch launch;
    launch.roomId = answer["roomId"].text();
    launch.token = answer["token"].text();
    launch.serverUrl = answer["url"].text();
    launch.isHost = true;
    launch.displayName = nested(answer, "displayName").text("参会者");
    // Falls back to the display name, which therefore has to be read first.
    launch.hostName = nested(answer, "hostName").text(launch.displayName);
    launch.hostAvatarUrl = nested(answer, "hostAvatarUrl").optText();
    // The room number comes from the answer here, so it is checked too; a joiner brings their own.
    if (launch.roomId.isEmpty() || !launch.hasRoom())
        return {.refusal = "创建会议失败，服务器返回数据不完整"};
    return {.launch = launch};
}

Outcome ofJoined(const Json& answer, const QString& roomId, const QString& displayName)
{
    if (isHollow(answer))
        return {.refusal = "加入会议失败，服务器未返回有效数据"};
    MeetingLaunch launch;
    launch.roomId = roomId;
    launch.token = answer["token"].text();
    launch.serverUrl = answer["url"].text();
    launch.displayName = displayName;
    launch.hostName = nested(answer, "hostName").text("主持人");
    launch.hostAvatarUrl = nested(answer, "hostAvatarUrl").optText();
    if (!launch.hasRoom())
        return {.refusal = "加入会议失败，服务器返回数据不完整"};
    return {.launch = launch};
}

} // namespace ondrel::meetingEntry
