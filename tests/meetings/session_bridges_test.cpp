#include "features/meeting/session/network_tip.h"
#include "services/meeting/system_pip_service.h"
#include "support/test.h"

namespace ondrel::test {
namespace {

TEST(SystemPipService, AsksNothingOfTheHostAndAnswersFalse)
{
    EXPECT_FALSE(await(SystemPipService::setup("主持人", "123456", "会议 123456")));
    EXPECT_FALSE(await(SystemPipService::setEnabled(true)));
    EXPECT_FALSE(await(SystemPipService::setEnabled(false)));
    EXPECT_FALSE(await(SystemPipService::stop()));
}

TEST(SystemPipService, TakesTheHostsCallsOncePerWindowOnceTheManagerIsThere)
{
    QObject window;
    QObject other;
    SystemPipService& bridge = SystemPipService::of(window);
    int restored = 0;
    // Before the manager exists nobody listens.
    bridge.receive("onPictureInPictureModeChanged", true);
    EXPECT_FALSE(bridge.isInPipMode().get());

    LiveKitMeetingPipManager& manager = LiveKitMeetingPipManager::instance(window);
    bridge.setRestoreCallback([&] { ++restored; });
    // Reading it again neither makes another nor resets the callback.
    EXPECT_EQ(&LiveKitMeetingPipManager::instance(window), &manager);
    EXPECT_FALSE(SystemPipService::of(other).hasHandler());

    bridge.receive("onPictureInPictureModeChanged", true);
    EXPECT_TRUE(bridge.isInPipMode().get());
    EXPECT_EQ(restored, 0);
    // Only the boolean counts.
    bridge.receive("onPictureInPictureModeChanged", "true");
    EXPECT_FALSE(bridge.isInPipMode().get());
    EXPECT_EQ(restored, 1);
    bridge.receive("onPictureInPictureModeChanged", true);
    bridge.receive("onRestoreFromSystemPip");
    EXPECT_FALSE(bridge.isInPipMode().get());
    EXPECT_EQ(restored, 2);
    bridge.receive("somethingElse", true);
    EXPECT_EQ(restored, 2);
    EXPECT_EQ(loggedLines().filter("[SystemPipService] 原生层画中画状态变化: true").size(), 2);

    EXPECT_EQ(manager.position(), QPointF(20, 120));
    manager.close();
    manager.dismissPip();
    EXPECT_FALSE(manager.isMinimized());
}

TEST(NetworkTip, ShowsForFiveSecondsAndNotAgainWithinFifteen)
{
    setTimeScale(0.02);
    int changes = 0;
    NetworkTip tip([&] { ++changes; });
    const qint64 second = scaled(1s).count();
    const auto at = [&](double seconds) { return qint64(seconds * double(second)); };

    tip.evaluate(true, false, false, at(0));
    EXPECT_EQ(tip.text(), NetworkTip::ownText);
    WAIT_FOR(!tip.text());
    EXPECT_EQ(changes, 2);
    // Still bad within 15 s: quiet; from 15 s on it shows again.
    tip.evaluate(true, false, false, at(10));
    EXPECT_FALSE(tip.text());
    tip.evaluate(true, false, false, at(15));
    EXPECT_EQ(tip.text(), NetworkTip::ownText);
    // The own network wins over the other side.
    tip.evaluate(true, true, false, at(16));
    EXPECT_EQ(tip.text(), NetworkTip::ownText);
    // Recovering clears the tip, and the other side shows at once.
    tip.evaluate(false, true, false, at(17));
    EXPECT_EQ(tip.text(), NetworkTip::otherText);
    tip.evaluate(false, false, false, at(18));
    EXPECT_FALSE(tip.text());
    // A new bad spell shows at once, since the old one ended.
    tip.evaluate(true, false, false, at(19));
    EXPECT_EQ(tip.text(), NetworkTip::ownText);
    WAIT_FOR(!tip.text());
    // Reconnecting forces it within the quiet time.
    tip.evaluate(true, false, false, at(20));
    EXPECT_FALSE(tip.text());
    tip.evaluate(true, false, true, at(20));
    EXPECT_EQ(tip.text(), NetworkTip::ownText);
    const int before = changes;
    tip.reset();
    EXPECT_FALSE(tip.text());
    EXPECT_EQ(changes, before);
}

} // namespace
} // namespace ondrel::test
