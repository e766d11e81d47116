#include "core/common/owned.h"
#include "core/media/pcm_audio.h"
#include "core/media/video_capture.h"
#include "support/test.h"

#include <QThreadPool>

namespace ondrel::test {
namespace {

/// What a capture hands to its feed, and what it hands over after it was told to stop.
struct Tally {
    std::atomic_int pieces = 0;
    std::atomic_int late = 0;
    std::atomic_bool stopped = false;

    void take()
    {
        ++pieces;
        if (stopped)
            ++late;
    }
};

template <class Capture>
struct Made;

template <>
struct Made<VideoCapture> {
    static Owned<VideoCapture> of(const QString& source, Tally& tally)
    {
        return makeOwned<VideoCapture>(source + " ! video/x-raw,width=64,height=48", QSize(64, 48), 30,
                                       [&tally](const QImage&) { tally.take(); });
    }
    static constexpr auto finite = "videotestsrc num-buffers=30";
    /// Not live: as fast as it can, so that a late picture would not go unseen.
    static constexpr auto endless = "videotestsrc";
    static constexpr auto ended = "视频源已停止";
};

template <>
struct Made<PcmCapture> {
    static Owned<PcmCapture> of(const QString& source, Tally& tally)
    {
        qputenv("ONDREL_MICROPHONE", source.toUtf8());
        return makeOwned<PcmCapture>(48000, 1, [&tally](const QByteArray&) { tally.take(); });
    }
    static constexpr auto finite = "audiotestsrc num-buffers=10";
    static constexpr auto endless = "audiotestsrc";
    static constexpr auto ended = "音频源已停止";
};

template <class Capture>
class CaptureTest : public testing::Test {};

using Captures = testing::Types<VideoCapture, PcmCapture>;
TYPED_TEST_SUITE(CaptureTest, Captures);

// A source that stops from outside (a shared window closed, a device unplugged) ends its stream or fails.
TYPED_TEST(CaptureTest, TellsOnceWhenItsSourceEnds)
{
    Tally tally;
    const auto capture = Made<TypeParam>::of(Made<TypeParam>::finite, tally);
    QStringList told;
    capture->failed.listen(capture.get(), [&](const QString& reason) { told.append(reason); });
    await(capture->start());
    WAIT_FOR(!told.isEmpty());
    EXPECT_GT(tally.pieces, 0);
    await(capture->close());
    processEvents();
    EXPECT_EQ(told, QStringList{Made<TypeParam>::ended});
}

// The feed's target (a meeting's source) goes right after the capture; the streaming threads outlive both a while.
TYPED_TEST(CaptureTest, FeedsNothingOnceClosedOrGone)
{
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "gone");
        Tally tally;
        auto capture = Made<TypeParam>::of(Made<TypeParam>::endless, tally);
        await(capture->start());
        WAIT_FOR(tally.pieces > 5);
        const Task<> closing = closed ? capture->close() : Task<>();
        if (!closed)
            capture.reset();
        tally.stopped = true;
        // The pipeline is torn down on the thread pool.
        QThreadPool::globalInstance()->waitForDone();
        if (closed)
            await(closing);
        EXPECT_EQ(tally.late, 0);
    }
}

} // namespace
} // namespace ondrel::test
