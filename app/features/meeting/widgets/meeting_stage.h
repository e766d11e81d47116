#pragma once

#include "core/media/livekit_client.h"

#include <QHash>

#include <optional>

namespace ondrel {

class LiveKitService;

/// What the stage of a meeting is made of at one moment, read from the service and its room.
struct StageFacts {
    bool hasRoom = false;
    std::optional<livekit::Participant> local;
    /// In the order the room learned of them.
    QList<livekit::Participant> remotes;
    bool isScreenSharing = false;
    bool isScreenShareStarting = false;
    bool isCameraEnabled = false;
    bool isLocalHostOrAdmin = false;
    QHash<QString, QString> roleMap;

    static StageFacts of(const LiveKitService& service);
};

enum class StageView { Waiting, ShareStarting, OwnShare, RemoteShare, Camera };

/// What fills the stage, and which video.
struct StageChoice {
    StageView view = StageView::Waiting;
    /// The sharer's name, or the camera's label (the host's name over the placeholder).
    QString name;
    /// The publication whose video is shown; none for a placeholder.
    std::optional<QString> videoSid;
    /// The video is the own camera, shown as in a mirror.
    bool isOwnCamera = false;

    bool operator==(const StageChoice&) const = default;
};

/// `isHost` is the manager flag that the room page passes; `hostName` may be empty.
StageChoice chooseStage(const StageFacts& facts, bool isHost, const QString& hostName);

/// The name that the name and metadata texts give, without falling back to the identity; empty when they give none.
QString stageNameOf(const livekit::Participant& participant);

/// The participant's camera, when it is reported on and its video is here.
const livekit::Publication* cameraPublication(const livekit::Participant& participant);

} // namespace ondrel
