/*
 * Answers the caller's wallet balance and changes his own profile, both by the user id of the
 * request. The balance is read in cents and sent as a decimal.
 */
#include "devserver/wallets.h"

namespace ondrel::devserver {

namespace {

/// What the user may change of his own profile; everything else of an update is the profile echoed back.
constexpr const char* editableKeys[] = {"nickName", "sex", "signature", "headImage", "headImageThumb", "background"};
// QString counts UTF-16 units, so a character outside the basic plane, such as many emoji, counts
// as two.
constexpr int nicknameLimit = 20;

void updateProfile(Server& server, const Request& request)
{
    QJsonObject& profile = server.accounts().at(request.userId).profile;
    if (!request.body.isObject())
        throw Refusal("参数错误");
    // The nickname is checked before anything is written, so a refusal leaves the whole profile as
    // it was.
    if (const Json nickName = request.body["nickName"]; nickName.isPresent()) {
        const QString name = nickName.text().trimmed();
        if (name.isEmpty())
            throw Refusal("昵称不能为空");
        if (name.size() > nicknameLimit)
            throw Refusal("昵称长度不能超过20个字符");
    }
    // A key missing from the request keeps its old value.
    for (const char* key : editableKeys)
        if (const Json value = request.body[key]; value.isPresent())
            profile[key] = value.value();
}

} // namespace

void addMeRoutes(Server& server)
{
    server.get("/wallet/account", [&server](const Request& request) {
        const qint64 cents = server.state<Wallets>().balanceOf(request.userId);
        return QJsonObject{{"userId", request.userId}, {"balance", double(cents) / 100}};
    });
    server.put("/user/update", [&server](const Request& request) { updateProfile(server, request); });
}

} // namespace ondrel::devserver
