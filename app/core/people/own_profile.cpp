/*
 * Builds the signed-in user's profile by letting `Profile::fromJson` fill the shared base, then
 * reading the remaining fields from the same answer.
 */
#include "core/people/own_profile.h"

namespace ondrel {

namespace {

int integerIn(const Json& value, int fallback)
{
    // Spaces around the number do not matter: " 5 " gives 5, while "abc" gives the fallback.
    return int(parseInteger(value.text().trimmed()).value_or(fallback));
}

} // namespace

OwnProfile OwnProfile::fromJson(const Json& answer)
{
    OwnProfile own;
    static_cast<Profile&>(own) = Profile::fromJson(answer);
    // The base reader unwraps a copy of its own, so the wrapper has to be opened again here.
    const Json object = answer["data"].isObject() ? answer["data"] : answer;
    own.userName = object["userName"].text();
    own.phone = object.firstFilled("phone", "userName").text().trimmed();
    own.avatarThumb = object.first("headImageThumb", "headImage").text();
    own.background = object["background"].text();
    own.inviteCode = object["inviteCode"].text();
    own.sex = object["sex"].integer(0) == 1 ? 1 : 0;
    own.level = integerIn(object.first("userLevel", "level"), 1);
    return own;
}

} // namespace ondrel
