/*
 * Runs a CaptureSession against a test camera and judges it by its phase, its notices, the last
 * picture it sent and the files left in the temporary directory. The fixture starts listening
 * before a test body runs, so notices and pictures from the opening of the camera are caught as
 * well. A test then awaits initPermissionsAndCamera before it records or photographs.
 */
#include "core/common/owned.h"
#include "core/platform/app_paths.h"
#include "shared/pages/capture_session.h"
#include "support/test.h"

#include <QDir>

namespace ondrel {
namespace {

using Phase = CaptureSession::Phase;
using test::await;
using testing::ElementsAre;

class Capture : public testing::Test {
protected:
    void SetUp() override
    {
        session->notices.listen(session.get(), [this](const QString& text) { notices.append(text); });
        session->pictures.listen(session.get(), [this](const QImage& shown) { picture = shown; });
    }

    static QStringList files() { return QDir(AppPaths::temporary()).entryList(QDir::Files); }

    Owned<CaptureSession> session = makeOwned<CaptureSession>();
    QStringList notices;
    QImage picture;
};

TEST_F(Capture, AShortTakeAndAnUnconfirmedPhotographLeaveNoFile)
{
    await(session->initPermissionsAndCamera());
    // Held as a task instead of awaited, so that the photograph and the stop below reach a take
    // that is still running.
    const Task<> take = session->startVideoRecording();
    session->takePicture();
    session->stopVideoRecording();
    await(take);
    EXPECT_THAT(notices, ElementsAre("录制时间太短"));
    EXPECT_EQ(session->phase().get(), Phase::Live);
    EXPECT_TRUE(files().isEmpty());

    await(session->takePicture());
    session->discardPreview();
    EXPECT_TRUE(files().isEmpty());
    await(session->takePicture());
    EXPECT_EQ(files().size(), 1);
    // The second photograph is neither confirmed nor discarded, so ending the session must remove
    // its file.
    session.reset();
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(Capture, ATakeZoomsWithThePointerAndEndsAtItsLimit)
{
    setTimeScale(0.2);
    await(session->initPermissionsAndCamera());
    const Task<> take = session->startVideoRecording();
    WAIT_FOR(session->progress() > 0);
    session->handleZoom(150);
    // The test card is white at its left edge and green in the middle.
    WAIT_FOR(qRed(picture.pixel(10, 10)) < 50);
    // Nobody stops this take: it ends at its limit, which the time scale brings nearer. The stop
    // that follows comes too late and must change neither the phase nor the notices.
    await(take);
    session->stopVideoRecording();
    ASSERT_EQ(session->phase().get(), Phase::Preview);

    session->discardPreview();
    // Cleared so that only a frame sent after the discard can end the wait; a white corner then
    // shows that the zoom was reset too.
    picture = {};
    WAIT_FOR(!picture.isNull() && qRed(picture.pixel(10, 10)) > 150);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(Capture, WithoutAMicrophoneATakeFailsAndPhotographsStillWork)
{
    qputenv("ONDREL_MICROPHONE", "filesrc location=/no/such/device");
    await(session->initPermissionsAndCamera());
    await(session->startVideoRecording());
    EXPECT_TRUE(notices.value(0).startsWith("启动录像失败: "));
    await(session->takePicture());
    EXPECT_EQ(session->confirmCapture()["type"], "image");
}

} // namespace
} // namespace ondrel
