/*
 * Builds the bar above the meeting's stage, the small badge that replaces it in compact mode, and
 * the text for the running time. The bar holds no clock: its owner passes the elapsed seconds in,
 * and they are formatted into the subtitle beside the room id. The speaker button is updated from
 * the service through a bound callback, while taps go straight to the actions given at
 * construction.
 */
#include "features/meeting/widgets/meeting_top_bar.h"

#include "features/meeting/widgets/meeting_animated_builder.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/theme/palette.h"

#include <QLinearGradient>

namespace ondrel {

namespace {

namespace look = palette::meetingRoomPage;

constexpr int badgeWidth = 80;

} // namespace

MeetingTopBar::MeetingTopBar(const LiveKitService& service, QString roomId, Actions actions)
    : m_roomId(std::move(roomId)),
      m_speaker(new IconButton("volume_up", "关闭扬声器", actions.onSpeaker, 22, look::ink)),
      m_subtitle(new Text({}, styles::caption.in(look::faint)))
{
    setFixedHeight(barHeight);
    auto* minimize = new IconButton("picture_in_picture_alt", "最小化", actions.onMinimize, 22, look::ink);
    auto* leave = new Button("离开", actions.onLeave,
                             {.kind = ButtonKind::Filled, .height = 32, .textSize = 13, .color = look::end});
    sized(m_speaker, 40, 40);
    sized(minimize, 40, 40);
    Row{Padding{12, 0, 16, 12},
        Spacing{4},
        m_speaker,
        minimize,
        Gap{8},
        Expanded{Column{Stretch{}, new Text("Ondrel会议", styles::label.bold().in(look::ink)), m_subtitle, Stretch{}}},
        leave}
        .attachTo(this);
    // Fills the subtitle, which was created empty, so the bar starts with the room id and "00:00".
    setElapsed(0);
    // The callback keeps a reference to the service, which must therefore be alive whenever it
    // runs.
    MeetingAnimatedBuilder::bind(this, service, [this, &service] {
        const bool muted = service.media().isSpeakerMuted();
        m_speaker->setIcon(muted ? "volume_off" : "volume_up", look::ink);
        // The icon shows the present state, but the label names what a tap will do: while muted it
        // offers to turn the speaker on.
        m_speaker->setLabel(muted ? "打开扬声器" : "关闭扬声器");
    });
}

void MeetingTopBar::setElapsed(qint64 seconds)
{
    m_subtitle->setText(m_roomId + " | " + formatMeetingDuration(seconds));
}

void MeetingTopBar::paintEvent(QPaintEvent*)
{
    // A shade that keeps the white controls legible over a bright picture.
    QPainter painter(this);
    QLinearGradient shade(0, 0, 0, height());
    shade.setStops({{0, look::shade.get()}, {1, Qt::transparent}});
    painter.fillRect(rect(), shade);
}

QWidget* meetingRoomBadge(const QString& roomId)
{
    auto* dot = sized(new Surface({look::live, 3}), 6, 6);
    auto* number = new Text(roomId, styles::caption.in(look::ink));
    // The number sits in the expanding slot, so the width limit below is taken from it and not
    // from the dot.
    auto* badge = new Surface({look::badge, 10}, Row{Padding{8, 3}, Spacing{5}, Centered{dot}, Expanded{number}});
    badge->setMaximumWidth(badgeWidth);
    badge->setAccessibleName(roomId);
    return badge;
}

QString formatMeetingDuration(qint64 seconds)
{
    const auto two = [](qint64 value) { return QString::number(value).rightJustified(2, '0'); };
    // The minutes are reduced to the hour: 3725 seconds are 62 minutes, which gives 02 here, 05
    // seconds, and "01:02:05" with the hour in front.
    const QString minutesAndSeconds = two(seconds / 60 % 60) + ':' + two(seconds % 60);
    // 3599 still gives "59:59" and 3600 gives "01:00:00". The padding does not cut longer numbers,
    // so 360000 seconds read "100:00:00".
    return seconds < 3600 ? minutesAndSeconds : two(seconds / 3600) + ':' + minutesAndSeconds;
}

} // namespace ondrel
