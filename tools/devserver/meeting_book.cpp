/*
 * Keeps the membership packages on offer and the meetings opened so far, ended ones included.
 * open() numbers and stores a meeting, live() finds it by that number until it is marked ended,
 * and save() and load() carry the meetings and the last number used through JSON. The packages
 * come from the header and are not saved.
 */
#include "devserver/meeting_book.h"

namespace ondrel::devserver {

const MeetingBook::Package* MeetingBook::package(qint64 id) const
{
    const auto found = std::ranges::find(packages, id, &Package::id);
    return found == packages.end() ? nullptr : &*found;
}

// The counter rises before use, so the first number is 860000001. The result refers into a
// std::map and stays valid while other meetings are added.
MeetingBook::Meeting& MeetingBook::open(UserId host, int maxParticipants)
{
    // Nine digits, as the service's numbers are.
    const QString roomId = QString::number(860'000'000 + ++lastNumber);
    Meeting& meeting = meetings[roomId];
    meeting = {.roomId = roomId, .host = host, .maxParticipants = maxParticipants};
    return meeting;
}

MeetingBook::Meeting* MeetingBook::live(const QString& roomId)
{
    const auto found = meetings.find(roomId);
    return found == meetings.end() || found->second.ended ? nullptr : &found->second;
}

QJsonObject MeetingBook::save() const
{
    QJsonArray saved;
    for (const auto& [roomId, meeting] : meetings) {
        QJsonObject names;
        for (const auto& [identity, name] : meeting.names)
            names[identity] = name;
        saved.append(QJsonObject{{"roomId", roomId},
                                 {"host", meeting.host},
                                 {"maxParticipants", meeting.maxParticipants},
                                 {"ended", meeting.ended},
                                 {"admins", QJsonArray::fromStringList(meeting.admins.values())},
                                 {"names", names}});
    }
    return {{"meetings", saved}, {"lastNumber", lastNumber}};
}

// Replaces what is held now. lastNumber must come back with the meetings, or open() would reuse a
// number and overwrite the meeting stored under it.
void MeetingBook::load(const Json& saved)
{
    meetings.clear();
    for (const Json& row : saved["meetings"].items()) {
        Meeting meeting{.roomId = row["roomId"].text(),
                        .host = row["host"].integer(),
                        .maxParticipants = int(row["maxParticipants"].integer()),
                        .ended = row["ended"].isTrue()};
        for (const Json& admin : row["admins"].items())
            meeting.admins.insert(admin.text());
        const QJsonObject names = row["names"].object();
        for (auto name = names.begin(); name != names.end(); ++name)
            meeting.names[name.key()] = name.value().toString();
        meetings[meeting.roomId] = meeting;
    }
    lastNumber = saved["lastNumber"].integer();
}

} // namespace ondrel::devserver
