/*
 * Checks chooseStage as a plain table: each row pairs the facts of a room with the view, label and
 * video sid expected for it. Small builders make the participants and publications, so no server
 * or window takes part. Read together, the rows rank shares above cameras and the own share above
 * a remote one, and they tell a manager, whose own camera comes first, from a member, whose own
 * camera comes last.
 */
#include "features/meeting/widgets/meeting_stage.h"
#include "support/test.h"

namespace ondrel::test {
namespace {

using livekit::Participant;
using livekit::Publication;
using livekit::TrackKind;
using livekit::TrackSource;

// Muted and arrived are separate: a publication can be live, switched off, or announced but not
// yet subscribed. The defaults give a live one, so a row spells out only what is wrong with its
// video.
Publication video(const QString& sid, TrackSource source, bool muted = false, bool arrived = true)
{
    return {.sid = sid, .kind = TrackKind::Video, .source = source, .muted = muted, .subscribed = arrived};
}

Publication camera(const QString& sid, bool muted = false, bool arrived = true)
{
    return video(sid, TrackSource::Camera, muted, arrived);
}

Publication share(const QString& sid, bool muted = false, bool arrived = true)
{
    return video(sid, TrackSource::ScreenShare, muted, arrived);
}

Participant someone(const QString& identity, const QString& name, QList<Publication> publications = {},
                    const QString& metadata = {})
{
    return {.identity = identity, .name = name, .metadata = metadata, .publications = std::move(publications)};
}

// The host flag and host name are passed beside the facts, as the room page knows them. An empty
// host name leaves the host to be found by role or metadata.
struct Case {
    const char* what;
    StageFacts facts;
    bool isHost = false;
    QString hostName;
    StageChoice expected;
};

TEST(LayoutChoice, FollowsTheRoom)
{
    // Has a live camera publication in the rows that use it, yet "MC" is chosen only where
    // isCameraEnabled is set: the flag decides, not the publication.
    const Participant me = someone("me", "我自己", {camera("MC")});
    // Only the metadata marks this one as host, since the rows using it leave the host name empty.
    const Participant host = someone("h", "张主持", {camera("HC")}, R"({"role":"host"})");
    // Listed ahead of the host in the rows that look for one, so simply taking the first camera
    // would give "OC" and fail.
    const Participant other = someone("o", "李四", {camera("OC")});
    const Participant quiet = someone("q", "王五");
    const auto room = [](std::optional<Participant> local, QList<Participant> remotes) {
        return StageFacts{.hasRoom = true, .local = std::move(local), .remotes = std::move(remotes)};
    };
    // Changes its own copy of the facts, so no row can affect another.
    const auto with = [](StageFacts facts, const std::function<void(StageFacts&)>& change) {
        change(facts);
        return facts;
    };
    // A choice without a sid has a label but no picture. A share on its way already takes the
    // stage as "周八" with no sid, while a camera on its way is passed over and leaves only the
    // default label "主持人".
    const std::vector<Case> cases{
        {"no room", {}, true, "张主持", {StageView::Waiting}},
        {"no camera anywhere", room(quiet, {}), false, "", {StageView::Camera, "主持人"}},
        {"the host's camera for a member", room(me, {other, host}), false, "", {StageView::Camera, "张主持", "HC"}},
        {"the host by its name",
         room(me, {other, someone("h2", "赵六", {camera("C6")})}),
         false,
         "赵六",
         {StageView::Camera, "赵六", "C6"}},
        {"the host by the role map",
         with(room(me, {other, someone("a", "管理员甲", {camera("AC")})}),
              [](StageFacts& facts) { facts.roleMap["a"] = "admin"; }),
         false,
         "",
         {StageView::Camera, "管理员甲", "AC"}},
        {"the host by metadata that is only \"host\"",
         room(me, {other, someone("x", "", {camera("XC")}, "host")}),
         false,
         "",
         {StageView::Camera, "x", "XC"}},
        {"a host without a live camera: any other",
         room(me, {someone("h", "张主持", {camera("HC", true)}), other}),
         false,
         "张主持",
         {StageView::Camera, "李四", "OC"}},
        {"a camera still on its way is passed over",
         room(me, {someone("o", "李四", {camera("OC", false, false)})}),
         false,
         "",
         {StageView::Camera, "主持人"}},
        {"a member's own camera last",
         with(room(me, {quiet}), [](StageFacts& facts) { facts.isCameraEnabled = true; }),
         false,
         "",
         {StageView::Camera, "您", "MC", true}},
        {"a manager's own camera first",
         with(room(me, {host}),
              [](StageFacts& facts) {
                  facts.isCameraEnabled = true;
                  // Here the right comes from the room's facts. The next row leaves this flag
                  // alone and sets the Case's isHost instead, and "MC" again wins over the host's
                  // "HC".
                  facts.isLocalHostOrAdmin = true;
              }),
         false,
         "",
         {StageView::Camera, "您", "MC", true}},
        {"the room page's host flag counts too",
         with(room(me, {host}), [](StageFacts& facts) { facts.isCameraEnabled = true; }),
         true,
         "",
         {StageView::Camera, "您", "MC", true}},
        {"a camera switched off is no camera", room(me, {}), true, "", {StageView::Camera, "主持人"}},
        {"another video of the camera's participant",
         room(me, {someone("v", "孙七", {camera("V0", false, false), video("V1", TrackSource::Unknown)})}),
         false,
         "",
         {StageView::Camera, "孙七", "V1"}},
        {"a remote share wins over cameras",
         room(me, {host, someone("s", "周八", {share("S1")})}),
         false,
         "",
         {StageView::RemoteShare, "周八", "S1"}},
        {"two shares: the first listed; a muted one is passed over",
         room(me, {someone("m", "吴九", {share("SM", true)}), someone("s", "周八", {share("S1")}),
                   someone("t", "郑十", {share("S2")})}),
         false,
         "",
         {StageView::RemoteShare, "周八", "S1"}},
        {"a share on its way",
         room(me, {someone("s", "周八", {share("S1", false, false)})}),
         false,
         "",
         {StageView::RemoteShare, "周八"}},
        {"a sharer without a name",
         room(me, {someone("s", "", {share("S1")})}),
         false,
         "",
         {StageView::RemoteShare, "参会者", "S1"}},
        {"the own share wins over a remote one",
         with(room(me, {someone("s", "周八", {share("S1")})}), [](StageFacts& facts) { facts.isScreenSharing = true; }),
         false,
         "",
         {StageView::OwnShare, "您"}},
        {"the own share publication counts before the flag",
         room(someone("me", "我", {share("MS")}), {other}),
         false,
         "",
         {StageView::OwnShare, "您"}},
        {"starting a share",
         with(room(me, {host}), [](StageFacts& facts) { facts.isScreenShareStarting = true; }),
         false,
         "",
         {StageView::ShareStarting}},
    };
    // EXPECT rather than ASSERT, so one wrong row does not hide the ones after it; the row's text
    // names it in the output.
    for (const Case& each : cases)
        EXPECT_EQ(chooseStage(each.facts, each.isHost, each.hostName), each.expected) << each.what;
}

} // namespace
} // namespace ondrel::test
