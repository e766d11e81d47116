/*
 * Adds membership and status fields to the stored profile of `me`, and publishes the JSON that
 * answers a version check.
 */
#include "core/common/json.h"
#include "core/network/app_env.h"
#include "devserver/demo/demo.h"
#include "devserver/files.h"

namespace ondrel::devserver::demo {

void seedMe(Server& server)
{
    QJsonObject& mine = server.accounts().at(me).profile;
    mine["sex"] = 1;
    mine["memberLevel"] = 1;
    mine["beautifulMark"] = "666888";
    mine["isBfType"] = 1;
    mine["authStatus"] = 2;
    // The release that is running is the newest one.
    const QJsonObject release{{"version", AppEnv::getAppVersionForPlatform()}, {"notes", ""}};
    // The version is asked of the app, not written out here, so this stays true when the number
    // changes.
    publishAt(server, "/check/version/linux.json", Json(release).toUtf8());
}

} // namespace ondrel::devserver::demo
