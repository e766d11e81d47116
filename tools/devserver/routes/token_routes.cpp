/*
 * Exchanges a refresh token for new tokens and gives the signed-in user his own profile, both from
 * the server's accounts.
 */
#include "core/network/endpoint_rules.h"
#include "devserver/server.h"

namespace ondrel::devserver {

void addTokenRoutes(Server& server)
{
    server.post("/refreshToken", [&server](const Request& request) {
        if (const auto tokens = server.accounts().refresh(request.body["refreshToken"].text()))
            return tokens->toJson();
        // Uses the same code as checkAccess for a token without a holder.
        throw Refusal("登录已过期，请重新登录", EnvelopeCode::tokenExpired);
    });
    server.get("/user/self",
               [&server](const Request& request) { return server.accounts().at(request.userId).profile; });
}

} // namespace ondrel::devserver
