#pragma once

#include <QByteArray>

namespace ondrel::test {

/// An MP4 from the stand-in camera, which gives 15 frames a second.
QByteArray recordSampleVideo(int frames);

} // namespace ondrel::test
