#include "devserver/demo/demo.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "devserver/world/world.h"

namespace ondrel::devserver::demo {

namespace {

/// Each with the initial that the contacts list sorts by.
constexpr std::pair<const char*, const char*> surnames[] = {
    {"安", "A"}, {"白", "B"}, {"曹", "C"}, {"丁", "D"}, {"范", "F"}, {"郭", "G"}, {"韩", "H"},
    {"金", "J"}, {"孔", "K"}, {"雷", "L"}, {"马", "M"}, {"聂", "N"}, {"潘", "P"}, {"秦", "Q"},
    {"任", "R"}, {"宋", "S"}, {"田", "T"}, {"王", "W"}, {"萧", "X"}, {"杨", "Y"}, {"赵", "Z"},
};
constexpr const char* givenNames[] = {"子涵", "雨桐", "浩然", "思远", "若溪", "嘉树", "一诺"};

} // namespace

void seedPrivacy(Server& server)
{
    World& world = server.state<World>();
    const auto liveFriends = [&] {
        return std::ranges::count_if(world.home(me).friends, [](const auto& entry) { return !entry.second.ended; });
    };
    QStringList avatars;
    for (int variant = 0; variant < 6; ++variant)
        avatars.append(publishPicture(server, "avatar.png", [variant] { return paintAvatar(variant); }));

    int index = 0;
    // A round of every family name for each given name, so that every initial is there however many are needed.
    for (const char* given : givenNames) {
        for (const auto& [surname, initial] : surnames) {
            if (liveFriends() >= 120)
                return;
            QJsonObject profile{{"nickName", QString(surname) + given}, {"sortKeyInitial", initial}};
            // Some never chose a picture.
            if (index % 4 != 3)
                profile["headImage"] = avatars[index % avatars.size()];
            const UserId id = server.accounts().add({.profile = profile}).id;
            world.befriend(me, id);
            // Most of those hidden from or not followed come late in the list, beyond its first screens.
            Relation& relation = world.home(me).friends[id];
            const QString family(surname);
            if (family == "杨" || family == "赵" || index == 0)
                relation.fields["noAllowHimLook"] = true;
            if (family == "萧" || (family == "王" && index % 2 == 0) || index == 1)
                relation.fields["noLookHim"] = true;
            ++index;
        }
    }
}

} // namespace ondrel::devserver::demo
