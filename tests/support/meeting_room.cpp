#include "support/meeting_room.h"

#include "support/test.h"

namespace ondrel::test {

MeetingRoom::MeetingRoom(devserver::Server& server, QString id)
    : media(server.state<devserver::MediaServer>()), id(std::move(id))
{}

std::unique_ptr<MeetingAttendee> MeetingRoom::join(const QString& identity, bool isHost, const QString& name)
{
    // Not before: the stand-in starts with its first room, and a test may set it up first.
    media.createRoom(id);
    auto attendee = std::make_unique<MeetingAttendee>();
    attendee->identity = identity;
    const QString metadata = isHost ? R"({"role":"host","nickname":"主持人"})" : R"({"role":"member"})";
    const QString token = media.token(
        {.identity = identity, .name = name.isEmpty() ? "名字 " + identity : name, .metadata = metadata, .room = id});
    await(attendee->service.connect(isHost, token, media.url()));
    return attendee;
}

bool MeetingRoom::publishes(const QString& identity, const QString& source)
{
    for (const Json& participant : media.participants(id))
        if (participant["identity"].text() == identity)
            for (const Json& track : participant["tracks"].items())
                if (track["source"].text().compare(source, Qt::CaseInsensitive) == 0)
                    return !track["muted"].isTrue();
    return false;
}

} // namespace ondrel::test
