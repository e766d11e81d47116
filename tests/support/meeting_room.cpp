#include "support/meeting_room.h"

#include "shared/kit/layout.h"
#include "shared/navigation/layer.h"
#include "shared/theme/theme.h"
#include "support/test.h"

namespace ondrel::test {

void Attendee::host(QWidget* piece, QSize size)
{
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    QPalette stage = page->palette();
    stage.setColor(QPalette::Window, QColor::fromRgba(colors::page.dark));
    page->setPalette(stage);
    Column{Stretch{}, piece}.attachTo(page);
    window.setRoot(pageLayer(page, {.transition = Transition::None}));
    window.resize(size);
    window.show();
    processEvents();
}

bool Attendee::publishes(const QString& source) const
{
    return test::publishes(*media, room, identity, source);
}

namespace {

Task<livekit::Room*> joinOnceOpen(Task<> gate, std::shared_ptr<int> joined, QObject* owner, QString url, QString token,
                                  livekit::RoomOptions options)
{
    // Nothing goes to the server before the gate opens, and a connect that throws skips the count.
    co_await gate;
    livekit::Room* room = co_await livekit::Client::instance().connect(owner, url, token, options);
    ++*joined;
    co_return room;
}

} // namespace

HeldJoin::HeldJoin(LiveKitService& service)
{
    // The connector holds its own gate task and counter, not `this`, so a join past the gate can
    // still count after the HeldJoin is gone.
    service.setConnector([gate = m_gate.task(), joined = m_joined](QObject* owner, QString url, QString token,
                                                                   livekit::RoomOptions options) {
        return joinOnceOpen(gate, joined, owner, std::move(url), std::move(token), options);
    });
}

qsizetype soundSources()
{
    // Linux cuts thread names to 15 bytes, and this text is just that long: a longer one would
    // match nothing.
    return threadNames().filter("AudioSourceCapt").size();
}

bool publishes(devserver::MediaServer& media, const QString& room, const QString& identity, const QString& source)
{
    // The first track of that source decides: muted gives false, as does an unknown participant or
    // source.
    for (const Json& participant : media.participants(room))
        if (participant["identity"].text() == identity)
            for (const Json& track : participant["tracks"].items())
                if (track["source"].text().compare(source, Qt::CaseInsensitive) == 0)
                    return !track["muted"].isTrue();
    return false;
}

MeetingRoom::MeetingRoom(devserver::Server& server, QString room)
    : media(server.state<devserver::MediaServer>()), room(std::move(room))
{}

std::unique_ptr<Attendee> MeetingRoom::join(const QString& identity, bool isHost, const QString& name)
{
    // Not before: the stand-in starts with its first room, and a test may set it up first.
    media.createRoom(room);
    auto attendee = std::make_unique<Attendee>();
    attendee->identity = identity;
    attendee->media = &media;
    attendee->room = room;
    const QString metadata = isHost ? R"({"role":"host","nickname":"主持人"})" : R"({"role":"member"})";
    const QString token = media.token(
        {.identity = identity, .name = name.isEmpty() ? "名字 " + identity : name, .metadata = metadata, .room = room});
    await(attendee->service.connect(isHost, token, media.url()));
    return attendee;
}

} // namespace ondrel::test
