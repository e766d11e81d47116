/*
 * Picks the text to show for a friend or a group and digs the profile out of a wrapped answer.
 */
#include "services/contacts/display_names.h"

namespace ondrel {

QString firstFilled(std::initializer_list<QString> texts)
{
    const auto* found = std::ranges::find_if(texts, [](const QString& text) { return !text.isEmpty(); });
    return found == texts.end() ? QString() : *found;
}

QString displayName(const FriendEntity& row)
{
    return firstFilled({row.remarkNickName.value_or(QString()), row.showNickName, row.nickname});
}

QString displayName(const GroupSummaryEntity& row)
{
    return firstFilled({row.remarkGroupName.value_or(QString()), row.showGroupName, row.name});
}

QString vipBadgeOf(int vipStatus)
{
    // Level 1 is index 0, "vip". Levels 0 and 4 fall outside the list, for which value() gives an
    // empty text.
    return QStringList{"vip", "svip", "zhizunvip"}.value(vipStatus - 1);
}

Json unwrappedProfile(Json answer)
{
    // Each key is tried once, in this order, going inwards: a "user" inside "data" is reached, but
    // a "data" inside "user" is not opened.
    for (const char* key : {"data", "user", "friend"})
        if (answer[key].isObject())
            answer = answer[key];
    return answer;
}

} // namespace ondrel
