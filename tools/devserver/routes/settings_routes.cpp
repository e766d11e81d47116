/*
 * Writes a user's settings into the account's profile through two routes, one for general switches
 * and one for the ways others may add the user as a friend. Both go over the whole input before
 * they store anything, so a refused request leaves the profile as it was.
 */
#include "devserver/accounts.h"
#include "devserver/server.h"

namespace ondrel::devserver {

namespace {

/// The keys a user may set; anything else of the body is refused, so that no switch can overwrite the profile.
constexpr const char* settingKeys[] = {
    "isManualApprove", "searchAllowType", "posterVisibleRange", "allowStrangerViewRecentTen",
    "forbidRtcCall",   "showReadReceipt", "forbidGroupInvite",  "isEnableBusy",
    "autoReplyContent"};
constexpr int autoReplyLimit = 200;

void updateUserSetting(Server& server, const Request& request)
{
    if (!request.body.isObject())
        throw Refusal("参数错误");
    const QJsonObject body = request.body.object();
    for (auto entry = body.begin(); entry != body.end(); ++entry)
        if (std::ranges::find(settingKeys, entry.key()) == std::end(settingKeys))
            throw Refusal("不支持的设置项: " + entry.key());
    // The size counts UTF-16 units, so an emoji may count as two; 200 passes and 201 is refused. A
    // body without this key gives an empty text and passes.
    if (body.value("autoReplyContent").toString().size() > autoReplyLimit)
        throw Refusal("自动回复内容不能超过200个字符");
    QJsonObject& profile = server.accounts().at(request.userId).profile;
    for (auto entry = body.begin(); entry != body.end(); ++entry)
        profile[entry.key()] = entry.value();
}

void updateAddSources(Server& server, const Request& request)
{
    const Json list = request.body["sourceList"];
    if (!list.isArray())
        throw Refusal("参数错误");
    QJsonArray sources;
    for (const Json& source : list.items()) {
        // The fallback of -1 lies outside the accepted 1 to 4, so an entry that yields it is
        // refused.
        const qint64 code = source.integer(-1);
        if (code < 1 || code > 4)
            throw Refusal("参数错误");
        sources.append(code);
    }
    // The new list replaces the old one whole, and an empty list is stored as such.
    server.accounts().at(request.userId).profile["friendAddSourceMask"] = sources;
}

} // namespace

void addSettingsRoutes(Server& server)
{
    server.put("/user/updateUserSetting", [&server](const Request& request) { updateUserSetting(server, request); });
    server.put("/user/friendAddSourcePermission",
               [&server](const Request& request) { updateAddSources(server, request); });
}

} // namespace ondrel::devserver
