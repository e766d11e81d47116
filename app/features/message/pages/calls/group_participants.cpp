/*
 * Keeps a flat list of a group call's members, filled from the invitation's JSON, then edited by
 * the join and device signals and read back through `cardOf`. Lookups stop at the first entry with
 * the id, while removal takes each match; the invitation's list is not checked for repeated ids,
 * so the two can differ.
 */
#include "features/message/pages/calls/group_participants.h"

namespace ondrel {

namespace {

/// A name is another person's input: a card shows one line of it, so a megabyte is never laid out.
constexpr qsizetype longestName = 64;

} // namespace

GroupParticipants::Entry GroupParticipants::entryOf(const QString& id, const Json& given)
{
    return {id, Profile::fromJson(given), given["isCamera"], given["isMicroPhone"]};
}

// The pointer leads into `m_entries`, so it holds only until the list next grows or shrinks.
GroupParticipants::Entry* GroupParticipants::find(const QString& id)
{
    const auto found = std::ranges::find(m_entries, id, &Entry::id);
    return found == m_entries.end() ? nullptr : &*found;
}

GroupParticipants GroupParticipants::fromUserInfos(const QString& userInfos)
{
    GroupParticipants participants;
    const Json list = Json::parse(userInfos);
    if (!list.isArray())
        return participants;
    for (const Json& entry : list.items()) {
        // One bad element also drops the entries gathered before it: two objects followed by a
        // number give a count of 0.
        if (!entry.isObject())
            return {};
        participants.m_entries.append(entryOf(entry["id"].text(), entry));
    }
    return participants;
}

void GroupParticipants::joined(const QString& id, const QJsonObject& content)
{
    const Json given(content);
    Entry entry = entryOf(id, given);
    entry.person.nickname = firstFilled({entry.person.nickname, "群成员"});
    // The default is stored as a real value because `cardOf` reads an absent device as on: a
    // joiner without the key must hold a plain false to show its camera off.
    entry.camera = Json(given["isCamera"].flag(false));
    entry.microphone = Json(given["isMicroPhone"].flag(true));
    if (Entry* found = find(id))
        *found = entry;
    else
        m_entries.append(entry);
}

bool GroupParticipants::devicesChanged(const QString& id, const QJsonObject& content)
{
    Entry* found = find(id);
    if (!found)
        return false;
    const Json given(content);
    found->camera = given["isCamera"];
    found->microphone = given["isMicroPhone"];
    return true;
}

void GroupParticipants::remove(const QString& id)
{
    m_entries.removeIf([&](const Entry& each) { return each.id == id; });
}

GroupParticipants::Card GroupParticipants::cardOf(const QString& id) const
{
    const auto found = std::ranges::find(m_entries, id, &Entry::id);
    if (found == m_entries.end())
        return {"成员"};
    // Only a plain "off" turns a device off; none (a 211 without the key) leaves it on.
    const auto isOff = [](const Json& device) { return device.isPresent() && !device.flag(true); };
    // Cut only for display; the entry keeps the whole name.
    const QString name = found->person.nickname.left(longestName);
    return {name.isEmpty() ? QString("成员") : name, isOff(found->camera), isOff(found->microphone)};
}

} // namespace ondrel
