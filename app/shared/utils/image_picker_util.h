#pragma once

#include "core/common/task.h"

#include <QStringList>

namespace ondrel {

/// The system's file dialogs, without a nested event loop. Cancelling gives no path.
namespace FilePicker {

enum class Kind { Image, Video, ImageOrVideo, Any };

Task<QStringList> open(Kind kind, bool several = false);
Task<std::optional<QString>> save(QString suggestedName);

} // namespace FilePicker

namespace ImagePickerUtil {

/// Pictures come as files of at most 1080 x 1920: the picked one when it fits, else a temporary copy at quality 80.
/// One that cannot be read is left out, with a toast.
Task<std::optional<QString>> pickImageFromGallery();
Task<QStringList> pickMultiImagesFromGallery(int limit);

/// A video of at most 60 seconds; any other is refused with a toast.
Task<std::optional<QString>> pickVideo();

} // namespace ImagePickerUtil

} // namespace ondrel
