#include "core/common/clock.h"
#include "devserver/demo/demo.h"
#include "devserver/meeting_book.h"

#include <QDateTime>

namespace ondrel::devserver::demo {

void seedMeetings(Server& server)
{
    QJsonObject& profile = server.accounts().at(me).profile;
    profile["maxMeetingCount"] = 500;
    profile["meetingVipExpireTime"] = QDateTime::currentDateTime().addMonths(7).toMSecsSinceEpoch();

    // Its room is made on the media server when the first participant joins, so that the demonstration data starts no
    // media server of its own.
    MeetingBook& book = server.state<MeetingBook>();
    MeetingBook::Meeting& meeting = book.meetings[runningMeeting];
    meeting = {.roomId = runningMeeting, .host = chen, .maxParticipants = 300};
    meeting.admins.insert(MeetingBook::identityOf(su));
}

} // namespace ondrel::devserver::demo
