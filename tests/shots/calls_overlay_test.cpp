#include "core/media/webrtc.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "shared/kit/buttons.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/widgets/calls/call_pip_manager.h"
#include "shots/shots.h"

namespace ondrel::test {

namespace {

/// A call view of dark glass with every call icon on it, as the call screens use them.
QWidget* standInView()
{
    const QStringList icons{"call",       "hang_up",       "mic",          "mic_off",       "camera",
                            "camera_off", "camera_switch", "speaker_loud", "speaker_quiet", "exit_full_screen"};
    Row first;
    Row second;
    // Indexes 0 to 4 go to the first row and 5 to 9 to the second. Index 1 is hang_up, the one
    // button in the danger colour, so the order of `icons` matters.
    for (qsizetype index = 0; index < icons.size(); ++index)
        (index < 5 ? first : second)
            .add(roundButton(
                "assets/icons/call/" + icons[index] + ".svg", icons[index], [] {}, 52,
                index == 1 ? colors::danger : colors::white.faded(0.16)));
    return new Surface({colors::black.faded(0.92)},
                       Column{Padding{24}, Spacing{18}, Stretch{}, Centered{new Text("苏小妹", {22, colors::white})},
                              Centered{new Text("00:42", {14, colors::white.faded(0.7)})}, Stretch{}, Centered{first},
                              Centered{second}});
}

// A video stream without a camera or connection: one painted landscape, shown once on
// construction.
class Picture : public MediaStream {
public:
    explicit Picture(int variant)
    {
        m_hasVideo = true;
        showFrame(devserver::paintLandscape(variant, {240, 320}));
    }
};

} // namespace

TEST_P(Shots, CallOverlay)
{
    launchSignedIn(GetParam());
    CallPipManager& calls = CallPipManager::instance();
    const QString avatar =
        devserver::publishPicture(server, "su.png", [] { return devserver::paintLandscape(2, {96, 96}); });
    calls.showPrivateCall(standInView(), "video", "10002");
    shot("call-full");
    // Passed by address, so it has to outlive the call that shows it; here it lives until the end
    // of the test.
    VideoRenderer remote;
    remote.setSource(std::make_shared<Picture>(1));
    calls.updateState({.callSeconds = 42, .isConnected = true, .remoteRenderer = &remote, .targetName = "苏小妹"});
    calls.minimize();
    shot("call-card-video");
    calls.close();

    calls.showPrivateCall(standInView(), "video", "10003");
    // Fields left out of a state take their defaults, so this one carries no renderer and the card
    // falls back to the avatar.
    calls.updateState({.targetAvatar = avatar, .targetName = "陈一个很长很长的名字"});
    calls.minimize();
    shot("call-card-avatar");
    calls.close();

    calls.showPrivateCall(standInView(), "voice", "10002");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, so this length needs an hours part.
    calls.updateState({.callSeconds = 3725, .isConnected = true, .targetAvatar = avatar, .targetName = "苏小妹"});
    calls.minimize();
    shot("call-card-voice");
    calls.close();
}

} // namespace ondrel::test
