/*
 * Records from the first camera listed and returns the file's bytes.
 */
#include "support/sample_video.h"

#include "core/media/camera.h"
#include "services/images/media_cache.h"
#include "support/test.h"

namespace ondrel::test {

QByteArray recordSampleVideo(int frames)
{
    Camera camera;
    await(camera.open(await(MediaDevices::cameras()).value(0)));
    await(camera.startVideoRecording());
    // Counts frames, not time, so a slow machine still records enough; zero stops at once.
    camera.frames.listen(&camera, [&] { --frames; });
    EXPECT_TRUE(eventually([&] { return frames <= 0; }));
    return readLocalMedia(await(camera.stopVideoRecording()));
}

} // namespace ondrel::test
