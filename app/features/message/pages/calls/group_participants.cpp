#include "features/message/pages/calls/group_participants.h"

namespace ondrel {

namespace {

/// A name is another person's input: a card shows one line of it, so a megabyte is never laid out.
constexpr qsizetype longestName = 64;

QString idOf(const QJsonObject& entry)
{
    return Json(entry.value("id")).text();
}

} // namespace

GroupParticipants GroupParticipants::fromUserInfos(const QString& userInfos)
{
    GroupParticipants participants;
    const Json list = Json::parse(userInfos);
    if (!list.isArray())
        return participants;
    for (const Json& entry : list.items()) {
        if (!entry.isObject())
            return {};
        participants.m_entries.append(entry.object());
    }
    return participants;
}

void GroupParticipants::joined(const QString& id, const QJsonObject& content)
{
    const Json given(content);
    const QJsonObject entry{
        {"id", id},
        {"nickName", given["nickName"].text("群成员")},
        {"headImage", given["headImage"].text()},
        {"isCamera", given["isCamera"].flag(false)},
        {"isMicroPhone", given["isMicroPhone"].flag(true)},
    };
    const auto found = std::ranges::find_if(m_entries, [&](const QJsonObject& each) { return idOf(each) == id; });
    if (found != m_entries.end())
        *found = entry;
    else
        m_entries.append(entry);
}

bool GroupParticipants::devicesChanged(const QString& id, const QJsonObject& content)
{
    const auto found = std::ranges::find_if(m_entries, [&](const QJsonObject& each) { return idOf(each) == id; });
    if (found == m_entries.end())
        return false;
    for (const char* key : {"isCamera", "isMicroPhone"})
        found->insert(key, content.value(key).isUndefined() ? QJsonValue() : content.value(key));
    return true;
}

void GroupParticipants::remove(const QString& id)
{
    m_entries.removeIf([&](const QJsonObject& each) { return idOf(each) == id; });
}

GroupParticipants::Card GroupParticipants::cardOf(const QString& id) const
{
    const auto found = std::ranges::find_if(m_entries, [&](const QJsonObject& each) { return idOf(each) == id; });
    if (found == m_entries.end())
        return {"成员"};
    const Json entry(*found);
    // Only a plain "off" turns a device off; none (a 211 without the key) leaves it on.
    const auto isOff = [&](const char* key) { return entry[key].isPresent() && !entry[key].flag(true); };
    const QString name = entry["nickName"].text().left(longestName);
    return {name.isEmpty() ? QString("成员") : name, isOff("isCamera"), isOff("isMicroPhone")};
}

} // namespace ondrel
