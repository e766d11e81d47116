/*
 * Seeds the customer service account and the userCount demonstration people, each with a published
 * picture. A person's place in the table fixes the id, phone number, portrait and sex together, so
 * putting a row in the middle shifts all four for everyone after it.
 */
#include "devserver/demo/demo.h"
#include "devserver/files.h"
#include "devserver/pictures.h"

namespace ondrel::devserver::demo {

namespace {

struct Person {
    const char* nickName;
    const char* signature;
};

/// Men and women in turn, as their portraits are.
constexpr Person people[userCount] = {
    {"林一舟", "慢慢来，比较快"},     {"苏晚晴", "今天也要好好吃饭"}, {"陈默", "代码写累了就去爬山"},
    {"夏小满", "收集日落的人"},       {"周子航", "周末球场见"},       {"许知意", "读书，喝茶，养猫"},
    {"老高", "钓鱼中，有事留言"},     {"唐果", "甜品是第二个胃"},     {"陆远", "在路上"},
    {"沈星河", "保持好奇，保持热爱"},
};

QJsonObject profile(const Person& person, const QString& avatar)
{
    return {{"nickName", person.nickName},
            {"signature", person.signature},
            {"headImage", avatar},
            {"headImageThumb", thumbnailUrl(avatar)}};
}

} // namespace

void seedAccounts(Server& server)
{
    const QString emblem = publishPicture(server, "avatar.png", [] { return paintEmblem(10); });
    server.accounts().add({.id = customerService, .profile = profile({"官方客服", "有问题随时找我"}, emblem)});

    for (int index = 0; index < userCount; ++index) {
        const QString avatar = publishPicture(server, "avatar.png", [index] { return paintAvatar(index); });
        Account& account = server.accounts().add(
            {me + index, QString::number(13800000001 + index), password, profile(people[index], avatar)});
        // Even places get 0 and odd places 1, in step with the table's alternation; two neighbours
        // of the same sex would break the match.
        account.profile["sex"] = index % 2;
    }
}

} // namespace ondrel::devserver::demo
