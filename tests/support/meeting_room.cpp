#include "support/meeting_room.h"

#include "support/ui.h"

#include <QVBoxLayout>

namespace ondrel::test {

void Attendee::host(QWidget* piece, QSize size)
{
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins({});
    layout->addWidget(piece);
    window.resize(size);
    window.show();
    driveWindow(&window);
    WAIT_FOR(window.isVisible() && window.size() == size);
}

bool Attendee::publishes(devserver::MediaServer& media, const QString& source) const
{
    for (const Json& participant : media.participants(meetingRoom))
        if (participant["identity"].text() == identity)
            for (const Json& track : participant["tracks"].items())
                if (track["source"].text().compare(source, Qt::CaseInsensitive) == 0)
                    return !track["muted"].isTrue();
    return false;
}

std::optional<livekit::Participant> Attendee::remote(const QString& other) const
{
    if (const livekit::Room* room = service.room())
        for (const livekit::Participant& participant : room->remoteParticipants())
            if (participant.identity == other)
                return participant;
    return std::nullopt;
}

std::unique_ptr<Attendee> joinMeeting(devserver::MediaServer& media, const QString& identity, bool isHost,
                                      const QString& name)
{
    media.createRoom(meetingRoom);
    auto attendee = absentAttendee(identity);
    const QString metadata = isHost ? R"({"role":"host","nickname":"主持人"})" : R"({"role":"member"})";
    const QString token = media.token({.identity = identity,
                                       .name = name.isEmpty() ? "名字 " + identity : name,
                                       .metadata = metadata,
                                       .room = meetingRoom});
    await(attendee->service.connect(isHost, token, media.url()));
    return attendee;
}

std::unique_ptr<Attendee> absentAttendee(const QString& identity)
{
    auto attendee = std::make_unique<Attendee>();
    attendee->identity = identity;
    return attendee;
}

} // namespace ondrel::test
