#include "devserver/demo/demo.h"
#include "devserver/files.h"
#include "devserver/pictures.h"

namespace ondrel::devserver::demo {

UserId seedSecurity(Server& server)
{
    // Made last, so that it takes no id that the others expect.
    const QString avatar = publishPicture(server, "avatar.png", [] { return paintAvatar(11); });
    Account& account =
        server.accounts().add({0, {}, password, {{"nickName", "未绑定手机的用户"}, {"headImage", avatar}}});
    account.profile["userName"] = "";
    account.profile["phone"] = "";
    return account.id;
}

} // namespace ondrel::devserver::demo
