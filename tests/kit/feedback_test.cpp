/*
 * Tests the feedback switches, the sounds they let through and the filter that decides which mouse
 * clicks count as taps. Sounds are observed as the events FeedbackUtil announces, and taps as
 * haptic requests. The switches start with notification sound on and the other two off, so a test
 * turns on what it needs first.
 */
#include "core/common/process_wide.h"
#include "core/network/secure_storage_helper.h"
#include "core/platform/app_paths.h"
#include "core/platform/haptics.h"
#include "services/feedback/feedback_util.h"
#include "shared/utils/tap_feedback.h"
#include "support/test.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace ondrel {
namespace {

using FeedbackUtil::Sound;
using test::await;
using testing::ElementsAre;

struct Heard : QObject {
    Heard()
    {
        FeedbackUtil::sounds().listen(this, [this](Sound sound) { sounds.push_back(sound); });
    }
    std::vector<Sound> sounds;
};

TEST(Feedback, SwitchesSurviveARestartAndOnlyTrueIsOn)
{
    EXPECT_TRUE(notificationSoundProvider().get());
    EXPECT_FALSE(feedbackSoundProvider().get());
    EXPECT_FALSE(feedbackVibrationProvider().get());
    feedbackSoundProvider().set(true);
    // Written straight to storage, past the provider. Notification sound is on by default, so
    // finding it off after the restart shows that the stored text was read and that capitals do
    // not count as true.
    await(SecureStorageHelper::write("notification_sound", "TRUE"));
    shutDownProcessWide();

    WAIT_FOR(feedbackSoundProvider().get() && !notificationSoundProvider().get());
    EXPECT_FALSE(feedbackVibrationProvider().get());
}

TEST(Feedback, ABurstOfMessagesGivesOneTip)
{
    const Heard heard;
    notificationSoundProvider().set(false);
    await(FeedbackUtil::playMessageTip());
    notificationSoundProvider().set(true);
    setTimeScale(0);
    await(FeedbackUtil::playMessageTip());
    EXPECT_THAT(heard.sounds, ElementsAre(Sound::Tip));

    // The gap between tips is stretched so far that the whole loop falls inside it: three calls
    // add one sound.
    setTimeScale(1000);
    for (int i = 0; i < 3; ++i)
        await(FeedbackUtil::playMessageTip());
    EXPECT_THAT(heard.sounds, ElementsAre(Sound::Tip, Sound::Tip));
}

TEST(Feedback, TheClickIsWrittenAgainWhenItHasGoneAndFallsBackToTheSystem)
{
    const Heard heard;
    // Click sounds are still off here, so this call must leave nothing in the list.
    await(FeedbackUtil::triggerTabClick());
    feedbackSoundProvider().set(true);
    QFile click(AppPaths::temporary() + "/water_click.wav");
    for (int i = 0; i < 2; ++i) {
        await(FeedbackUtil::triggerTabClick());
        EXPECT_EQ(click.size(), 7100);
        // Removing the file makes the second round write it again, in full, before it can play.
        click.remove();
    }
    qputenv("ONDREL_SPEAKER", "nosuchsink");
    await(FeedbackUtil::triggerTabClick());
    EXPECT_THAT(heard.sounds, ElementsAre(Sound::Click, Sound::Click, Sound::SystemClick));
}

TEST(Feedback, OnlyAShortStillClickAwayFromTextFieldsIsATap)
{
    QWidget window;
    window.resize(200, 200);
    window.setFocusPolicy(Qt::StrongFocus);
    auto* field = new QLineEdit(&window);
    auto* plain = new QWidget(&window);
    // The plain widget fills the lower half, so (50, 150) lands on it, while (10, 10) lands on the
    // text field in the corner.
    plain->setGeometry(0, 100, 200, 100);
    window.show();
    window.setFocus();
    WAIT_FOR(window.hasFocus());

    installTapFeedback();
    // Installed twice on purpose: one click must still give one request, not two.
    installTapFeedback();
    feedbackVibrationProvider().set(true);
    int taps = 0;
    Haptics::requests().listen(&window, [&] { ++taps; });
    const auto tapsOf = [&](QPoint from, int moved, int heldMs) {
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, from);
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, from + QPoint(moved, 0), heldMs);
        // Hands back the count and sets it to zero, so each call measures its own click alone.
        return std::exchange(taps, 0);
    };
    EXPECT_EQ(tapsOf({50, 150}, 17, 200), 1);
    EXPECT_EQ(tapsOf({50, 150}, 20, 1), 0);
    EXPECT_EQ(tapsOf({50, 150}, 0, 300), 0);
    // The field can no longer take focus from the click, so it is the place of the click that must
    // rule out the tap.
    field->setFocusPolicy(Qt::NoFocus);
    EXPECT_EQ(tapsOf({10, 10}, 0, 1), 0);
    // Now the reverse: the click lands away from the field, but since neither widget there accepts
    // focus, the field keeps it, and that alone must rule out the tap.
    window.setFocusPolicy(Qt::NoFocus);
    field->setFocus();
    EXPECT_EQ(tapsOf({50, 150}, 0, 1), 0);
}

} // namespace
} // namespace ondrel
