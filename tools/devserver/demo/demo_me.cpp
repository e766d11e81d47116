#include "devserver/demo/demo.h"

namespace ondrel::devserver::demo {

void seedMe(Server& server)
{
    QJsonObject& mine = server.accounts().at(me).profile;
    mine["sex"] = 1;
    mine["memberLevel"] = 1;
    mine["beautifulMark"] = "666888";
    mine["isBfType"] = 1;
    mine["authStatus"] = 2;
}

} // namespace ondrel::devserver::demo
