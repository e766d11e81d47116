/*
 * Searches all accounts and then all groups for one keyword and puts the hits into a single list.
 * The type field tells them apart: 1 for a user, 2 for a group.
 */
#include "devserver/world/world.h"

namespace ondrel::devserver {

namespace {

// Numbers are compared as text and in full, so "1000" does not find user 10001.
bool userMatches(const Account& account, const QString& keyword)
{
    const QJsonObject& profile = account.profile;
    return QString::number(account.id) == keyword || account.phone == keyword ||
           (profile.value("email").toString() == keyword) || profile.value("beautifulMark").toString() == keyword;
}

bool groupMatches(const Group& group, const QString& keyword)
{
    return QString::number(group.id) == keyword || group.fields.value("beautifulMark").toString() == keyword;
}

} // namespace

void addUserSearchRoutes(Server& server)
{
    // Exact matches only, as the service finds people by a number that they give out; the searcher may find himself.
    server.get("/user/searchList", [&server](const Request& request) {
        const QString keyword = request.required("name").text().trimmed();
        QJsonArray hits;
        // An account without an email or beautifulMark reads as empty text there, so an empty
        // keyword would match it.
        if (keyword.isEmpty())
            return hits;
        for (const auto& [id, account] : server.accounts().all()) {
            if (!userMatches(account, keyword))
                continue;
            QJsonObject user = account.profile;
            // The profile is a copy, so setting the id does not touch the account.
            user["id"] = id;
            hits.append(QJsonObject{{"type", 1}, {"id", id}, {"user", user}});
        }
        for (const auto& [id, group] : server.state<World>().groups()) {
            if (!groupMatches(group, keyword))
                continue;
            // Group hits carry only these fields, not the group's whole data.
            const QJsonObject shown{{"id", id},
                                    {"showGroupName", group.fields["name"]},
                                    {"headImage", group.fields["headImage"]},
                                    {"beautifulMark", group.fields["beautifulMark"]},
                                    {"isBfType", group.fields["isBfType"]}};
            hits.append(QJsonObject{{"type", 2}, {"id", id}, {"group", shown}});
        }
        return hits;
    });
}

} // namespace ondrel::devserver
