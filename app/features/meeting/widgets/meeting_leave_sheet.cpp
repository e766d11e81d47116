/*
 * Builds the bottom sheet that asks whether to leave or end a meeting, and waits for the answer.
 * Each entry closes the sheet with its own boolean, which travels through the navigator back to
 * the suspended coroutine as a payload. The function only reports the choice; acting on it is left
 * to the caller.
 */
#include "features/meeting/widgets/meeting_leave_sheet.h"

#include "shared/kit/buttons.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/modal.h"
#include "shared/theme/palette.h"

namespace ondrel {

namespace {

namespace look = palette::meetingRoomPage;

/// One choice of the sheet: an icon on a tinted disc, a title and a line below.
Pressable* sheetEntry(QWidget* sheet, const QString& icon, ThemeColor tint, const QString& title,
                      const QString& subtitle, bool result)
{
    // The radius is half of the 40 by 40 size given below, which makes the surface a circle.
    auto* disc = new Surface({tint.faded(0.16), 20}, Row{Centered{new Icon(icon, 22, tint)}});
    // The sheet is captured as a plain pointer because it is what the tap closes. An empty
    // subtitle puts no text under the title, as in the cancel entry.
    auto* entry = new Pressable(
        title, [sheet, result] { Navigator::close(sheet, result); },
        Row{Padding{16, 12}, Spacing{14}, sized(disc, 40, 40),
            Expanded{Column{Spacing{2}, new Text(title, styles::label.bold().in(look::ink)),
                            subtitle.isEmpty() ? nullptr : new Text(subtitle, styles::caption.in(look::faint))}}},
        14);
    return entry;
}

} // namespace

Task<bool> askToLeaveMeeting(QWidget* context, bool isHost)
{
    auto* sheet = new QWidget;
    auto* handle = sized(new Surface({look::handle, 2}), 40, 4);
    Pressable* choice = isHost ? sheetEntry(sheet, "stop_circle", look::end, "结束会议", "结束所有人会议", true)
                               : sheetEntry(sheet, "exit_to_app", look::leave, "离开会议", "仅自己离开", true);
    Column{Padding{16, 10, 16, 20},
           Spacing{8},
           Centered{handle},
           Gap{4},
           Centered{new Text(isHost ? "主持人选项" : "会议选项", styles::subtitle.in(look::ink))},
           Gap{4},
           choice,
           sheetEntry(sheet, "close", look::faint, "取消", {}, false)}
        .attachTo(sheet);
    // The keyboard focus is placed on the leave or end entry, not on cancel, before the sheet is
    // shown.
    choice->setFocus();
    const Payload chosen = co_await showModal(
        context, sheet, {.placement = Placement::BottomSheet, .radius = 20, .background = look::sheet});
    // A payload other than true counts as staying, so cancel's false ends here too.
    co_return chosen.json().isTrue();
}

} // namespace ondrel
