/*
 * Decides, without touching a widget, what the meeting's stage shows and whose video fills it. The
 * state of the service and its room is first gathered into a plain value, which is then tested in
 * a fixed order: no room, a running screen share, a share that is starting, and last a camera. A
 * choice without a video id stands for a placeholder or a text view, so callers must test the id
 * before they show a picture.
 */
#include "features/meeting/widgets/meeting_stage.h"

#include "features/meeting/session/livekit_service.h"

namespace ondrel {

using livekit::Participant;
using livekit::Publication;
using livekit::TrackKind;
using livekit::TrackSource;

namespace {

constexpr char hostLabel[] = "主持人";
constexpr char ownLabel[] = "您";

bool isLiveVideo(const Publication& publication)
{
    return !publication.muted && publication.kind == TrackKind::Video && publication.subscribed;
}

// Unlike `isLiveVideo`, this does not ask for a subscription: a remote share counts as soon as it
// is published unmuted, and the stage can name the sharer before the picture is here.
const Publication* liveShare(const Participant& participant)
{
    const Publication* share = participant.publication(TrackSource::ScreenShare);
    return share && !share->muted ? share : nullptr;
}

/// The host is recognised by name, by role or by the metadata's words; only the camera's choice depends on it.
bool looksLikeHost(const Participant& remote, const StageFacts& facts, const QString& hostName)
{
    // The test for an empty name comes first, since a participant without a stage name would
    // otherwise match an empty host name.
    if (!hostName.isEmpty() && (hostName == stageNameOf(remote) || hostName == remote.identity))
        return true;
    // An identity missing from the map gives an empty role, which matches neither word.
    const QString role = facts.roleMap.value(remote.identity);
    if (role == u"host" || role == u"admin")
        return true;
    return remote.metadata.contains(R"("role":"host")") || remote.metadata.contains(R"("role":"admin")") ||
           remote.metadata == u"host";
}

// A camera that is off or has no usable publication gives a choice without `videoSid`; both
// callers test that field, not the view.
StageChoice ownCamera(const StageFacts& facts)
{
    if (!facts.local || !facts.isCameraEnabled)
        return {};
    const Publication* camera = cameraPublication(*facts.local);
    if (!camera)
        return {};
    return {StageView::Camera, ownLabel, camera->sid, true};
}

StageChoice cameraChoice(const StageFacts& facts, bool isHost, const QString& hostName)
{
    const QString hostLabelText = hostName.isEmpty() ? QString(hostLabel) : hostName;
    // A host or administrator sees the own camera first. For the others it comes only after all
    // remote cameras.
    if (isHost || facts.isLocalHostOrAdmin)
        if (StageChoice own = ownCamera(facts); own.videoSid)
            return own;
    for (const Participant& remote : facts.remotes) {
        if (!looksLikeHost(remote, facts, hostName))
            continue;
        if (const Publication* camera = cameraPublication(remote)) {
            QString label = stageNameOf(remote);
            if (label.isEmpty())
                label = hostName.isEmpty() ? remote.identity : hostName;
            return {StageView::Camera, label, camera->sid, false};
        }
        // The search ends at the first participant who looks like the host, even with the camera
        // off. If that host has no video and a second participant has, the loop below picks the
        // second one.
        break;
    }
    for (const Participant& remote : facts.remotes)
        if (const Publication* camera = cameraPublication(remote)) {
            const QString name = stageNameOf(remote);
            return {StageView::Camera, name.isEmpty() ? remote.identity : name, camera->sid, false};
        }
    if (StageChoice own = ownCamera(facts); own.videoSid)
        return own;
    // Nobody has a usable camera: the view stays `Camera`, but without an id, so the host's
    // placeholder is shown.
    return {StageView::Camera, hostLabelText, std::nullopt, false};
}

} // namespace

// Without a room `local` and `remotes` stay empty, while the flags and roles are still read from
// the service.
StageFacts StageFacts::of(const LiveKitService& service)
{
    StageFacts facts;
    const livekit::Room* room = service.room();
    facts.hasRoom = room != nullptr;
    if (room) {
        facts.local = service.localParticipant();
        facts.remotes = room->remoteParticipants();
    }
    facts.isScreenSharing = service.media().isScreenSharing();
    facts.isScreenShareStarting = service.media().isScreenShareStarting();
    facts.isCameraEnabled = service.media().isCameraEnabled();
    facts.isLocalHostOrAdmin = service.isLocalHostOrAdmin();
    facts.roleMap = service.roleMap();
    return facts;
}

QString stageNameOf(const Participant& participant)
{
    return ParticipantInfo::fromTexts({}, participant.name, participant.metadata).name;
}

const Publication* cameraPublication(const Participant& participant)
{
    const Publication* camera = participant.publication(TrackSource::Camera);
    // A muted camera ends the search at once. The fallback below serves a camera that is unmuted
    // but not live yet, and takes another live video of the participant, though never a screen
    // share.
    if (!camera || camera->muted)
        return nullptr;
    if (isLiveVideo(*camera))
        return camera;
    for (const Publication& publication : participant.publications)
        if (publication.source != TrackSource::ScreenShare && isLiveVideo(publication))
            return &publication;
    return nullptr;
}

StageChoice chooseStage(const StageFacts& facts, bool isHost, const QString& hostName)
{
    if (!facts.hasRoom)
        return {};
    const Participant* sharer = nullptr;
    // The service's own flag wins over the publications, so the own share is recognised before its
    // publication is listed. `sharer` points into `facts` and must not outlive this call.
    if (facts.isScreenSharing && facts.local) {
        sharer = &*facts.local;
    } else {
        if (facts.local && liveShare(*facts.local))
            sharer = &*facts.local;
        // Among several remote sharers the first in the list is kept; an own share found above
        // keeps them all out.
        for (const Participant& remote : facts.remotes)
            if (!sharer && liveShare(remote))
                sharer = &remote;
    }
    if (sharer && facts.local && sharer->identity == facts.local->identity)
        return {StageView::OwnShare, ownLabel, std::nullopt, false};
    if (sharer) {
        const QString name = stageNameOf(*sharer);
        const Publication* share = liveShare(*sharer);
        // Until the video is subscribed the id stays empty, and the sharer's name is shown with a
        // placeholder.
        const bool arrived = share && share->kind == TrackKind::Video && share->subscribed;
        return {StageView::RemoteShare, name.isEmpty() ? QString("参会者") : name,
                arrived ? std::optional(share->sid) : std::nullopt, false};
    }
    // Tested after the sharers, so somebody else's running share stays on the stage while the own
    // one starts.
    if (facts.isScreenShareStarting)
        return {StageView::ShareStarting, {}, std::nullopt, false};
    return cameraChoice(facts, isHost, hostName);
}

} // namespace ondrel
