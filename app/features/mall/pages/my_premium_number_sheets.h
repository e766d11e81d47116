#pragma once

#include "core/common/task.h"

#include <QWidget>

namespace ondrel {

/// The group that a group number is to go on, picked from the groups that the user owns and has not quit, and
/// confirmed; none when the sheet was closed.
Task<std::optional<QString>> pickGroupFor(QWidget* context, QString number);

/// One of the sample meetings, confirmed; false when the sheet was closed. Meetings hold no numbers yet, so nothing is
/// sent.
Task<bool> pickMeeting(QWidget* context);

/// The confirm dialog of every use action: true when confirmed.
Task<bool> confirmUse(QWidget* context, QString content = {});

/// The sample meetings' picture, on the storage host.
QString sampleMeetingPicture();

} // namespace ondrel
