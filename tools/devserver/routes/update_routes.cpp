#include "devserver/patches.h"

namespace ondrel::devserver {

void addUpdateRoutes(Server& server)
{
    // A plain file on the download host, as the version files are.
    server.get(
        "/whitelist/whitelist.json",
        [&server](const Request&) {
            QJsonArray ids;
            for (const UserId user : server.state<PatchWhitelist>().users)
                ids.append(QString::number(user));
            return Response::json(QJsonObject{{"userIds", ids}});
        },
        Access::Anyone);
}

} // namespace ondrel::devserver
