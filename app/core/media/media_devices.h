#pragma once

#include "core/common/task.h"

#include <QList>

namespace ondrel {

struct CameraDescription {
    QString name;
    /// The GStreamer elements that deliver its pictures.
    QString source;
};

/// Where sound and pictures come from and go to. A setting that holds GStreamer elements replaces the system's device:
/// ONDREL_SPEAKER ("fakesink sync=true"), ONDREL_MICROPHONE ("audiotestsrc is-live=true") and ONDREL_CAMERAS (one
/// source for each camera, joined by "|"; set but empty means no camera).
namespace MediaDevices {

QString speaker();
/// What the user is told when the speaker does not start or stops, all of it; GStreamer's `detail` goes to the log.
QString speakerFailure(const QString& detail);
QString microphone();
Task<QList<CameraDescription>> cameras();

} // namespace MediaDevices

} // namespace ondrel
