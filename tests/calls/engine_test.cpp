#include "calls/chromium_offer.h"
#include "core/common/owned.h"
#include "core/common/process_wide.h"
#include "core/media/webrtc.h"
#include "core/media/webrtc_sdp.h"
#include "support/test.h"

#include <QDir>
#include <QThreadPool>

namespace ondrel {
namespace {

using test::await;

const Json voice =
    QJsonObject{{"audio", QJsonObject{{"mandatory", QJsonObject{{"echoCancellation", "false"}}}}}, {"video", false}};

Json video(const char* facing = "user")
{
    return QJsonObject{
        {"audio", true},
        {"video",
         QJsonObject{{"facingMode", facing},
                     {"mandatory", QJsonObject{{"minWidth", "640"}, {"minHeight", "480"}, {"minFrameRate", "30"}}}}}};
}

/// One side of a call in this process: its capture, its connection and what it receives.
struct Party {
    QObject owner;
    std::shared_ptr<LocalMediaStream> local;
    Owned<RtcPeerConnection> connection;
    std::shared_ptr<MediaStream> remote;
    QStringList tracks;
    QList<Json> candidates;
    QStringList states;
    Json offer;

    explicit Party(const Json& constraints) : Party(await(LocalMediaStream::getUserMedia(constraints))) {}

    explicit Party(std::shared_ptr<LocalMediaStream> capture) : local(std::move(capture))
    {
        connection = await(
            RtcPeerConnection::create(QJsonObject{{"iceServers", QJsonArray{}}, {"sdpSemantics", "unified-plan"}}));
        connection->track.listen(&owner, [this](const QString& kind, const std::shared_ptr<MediaStream>& stream) {
            tracks.append(kind);
            remote = stream;
        });
        connection->iceCandidate.listen(&owner, [this](const Json& candidate) {
            // Only on the addresses that the setting names.
            EXPECT_THAT(candidate["candidate"].text().toStdString(), testing::HasSubstr(" 127.0.0.1 "));
            candidates.append(candidate);
        });
        connection->connectionState.listen(&owner, [this](const QString& state) { states.append(state); });
        connection->addStream(local);
    }

    double energy() const { return remote ? remote->audioEnergy() : 0; }
    int frames() const { return remote ? remote->framesDecoded() : 0; }
};

TEST(IceUrls, StunAndTurnTakeWebrtcbinsFormWithTheSecretsEscaped)
{
    const QJsonArray servers{
        QJsonObject{{"urls", QJsonArray{"stun:127.0.0.1:3478", "stun:second.example"}}},
        QJsonObject{{"urls", "turn:127.0.0.1:3478?transport=udp"}, {"username", "u s"}, {"credential", "a:b@c/d"}},
        QJsonObject{{"urls", QJsonArray{"turns:relay.example"}}, {"username", "1700000000:user"}, {"credential", "x"}},
        QJsonObject{{"urls", "bogus:1"}},
    };
    const rtc::IceUrls urls = rtc::iceUrlsOf(QJsonObject{{"iceServers", servers}});
    EXPECT_EQ(urls.stun, "stun://127.0.0.1:3478");
    EXPECT_EQ(urls.turn, (QStringList{"turn://u%20s:a%3Ab%40c%2Fd@127.0.0.1:3478?transport=udp",
                                      "turns://1700000000%3Auser:x@relay.example:3478"}));
    EXPECT_EQ(rtc::iceUrlsOf(QJsonObject{}).turn, QStringList());
}

enum class Candidates { BeforeTheirDescription, AfterIt };

/// Hands all that `from` has gathered so far to `to`; the candidates held back wait for `to`'s remote description.
QList<Task<>> handOver(Party& from, Party& to, bool onlyMid = false)
{
    QList<Task<>> added;
    for (Json candidate : std::exchange(from.candidates, {})) {
        if (onlyMid) {
            QJsonObject withoutIndex = candidate.object();
            withoutIndex.remove("sdpMLineIndex");
            candidate = withoutIndex;
        }
        added.append(to.connection->addCandidate(candidate));
    }
    return added;
}

QString withoutSsrc(QString sdp)
{
    static const QRegularExpression ssrcLines("a=ssrc[^\\n]*\\n");
    return sdp.remove(ssrcLines);
}

/// Offer, answer and candidates, as the signalling would carry them.
void call(Party& caller, Party& callee, Candidates order, bool answerWithoutSsrc = false)
{
    const Json offer = caller.offer = await(caller.connection->createOffer());
    EXPECT_EQ(offer["type"].text(), "offer");
    await(caller.connection->setLocalDescription(offer));
    WAIT_FOR(!caller.candidates.isEmpty());
    QList<Task<>> early;
    if (order == Candidates::BeforeTheirDescription)
        early = handOver(caller, callee, true);
    await(callee.connection->setRemoteDescription(offer));
    EXPECT_TRUE(callee.connection->hasRemoteDescription());
    const Json answer = await(callee.connection->createAnswer());
    await(callee.connection->setLocalDescription(answer));
    WAIT_FOR(!callee.candidates.isEmpty());
    if (order == Candidates::BeforeTheirDescription)
        early += handOver(callee, caller);
    Json received = answer;
    if (answerWithoutSsrc)
        received = QJsonObject{{"type", "answer"}, {"sdp", withoutSsrc(answer["sdp"].text())}};
    EXPECT_FALSE(caller.connection->hasRemoteDescription());
    await(caller.connection->setRemoteDescription(received));
    for (const Task<>& added : early)
        await(added);
    for (const Task<>& added : handOver(caller, callee) + handOver(callee, caller))
        await(added);
    // The later ones as they come.
    caller.connection->iceCandidate.listen(&caller.owner,
                                           [&](const Json& candidate) { callee.connection->addCandidate(candidate); });
    callee.connection->iceCandidate.listen(&callee.owner,
                                           [&](const Json& candidate) { caller.connection->addCandidate(candidate); });
}

bool isBlack(const QImage& frame)
{
    if (frame.isNull())
        return false;
    for (const QPoint at :
         {QPoint(frame.width() / 4, frame.height() / 4), QPoint(frame.width() / 2, frame.height() / 2),
          QPoint(frame.width() * 3 / 4, frame.height() * 3 / 4)})
        if (qGray(frame.pixel(at)) > 40)
            return false;
    return true;
}

QColor centreOf(const QImage& frame)
{
    return frame.pixelColor(frame.width() / 2, frame.height() / 2);
}

class Engine : public testing::Test {
protected:
    void SetUp() override
    {
        qputenv("ONDREL_CAMERAS", "videotestsrc is-live=true pattern=smpte|videotestsrc is-live=true pattern=red");
        qputenv("ONDREL_MICROPHONE", "audiotestsrc is-live=true wave=sine");
        qputenv("ONDREL_SPEAKER", "fakesink sync=true");
        qputenv("ONDREL_ICE_ADDRESSES", "127.0.0.1");
    }
};

TEST_F(Engine, AVoiceCallCarriesSoundBothWaysAndAMutedMicrophoneFallsSilent)
{
    Party caller(voice);
    Party callee(voice);
    EXPECT_TRUE(caller.local->hasAudio());
    EXPECT_FALSE(caller.local->hasVideo());
    // Early candidates wait for the description; an answer without ssrc lines is routed by its mids.
    call(caller, callee, Candidates::BeforeTheirDescription, true);
    WAIT_FOR(caller.energy() > 0.05 && callee.energy() > 0.05);
    EXPECT_EQ(caller.tracks, QStringList{"audio"});
    EXPECT_EQ(callee.tracks, QStringList{"audio"});
    EXPECT_TRUE(caller.states.contains("connected"));
    EXPECT_FALSE(callee.remote->hasVideo());

    caller.local->setAudioEnabled(false);
    EXPECT_FALSE(caller.local->isAudioEnabled());
    WAIT_FOR(callee.energy() < 1e-4);
    EXPECT_GT(caller.energy(), 0.05);
    caller.local->setAudioEnabled(true);
    WAIT_FOR(callee.energy() > 0.05);

    await(caller.connection->close());
    EXPECT_EQ(caller.states.last(), "closed");
    await(callee.connection->close());
    await(caller.local->stop());
    EXPECT_TRUE(caller.local->isStopped());
}

TEST_F(Engine, AVideoCallShowsPicturesBothWaysBlackWhileTheCameraIsOffAndSwitchesCameras)
{
    Party caller(video());
    Party callee(video());
    WAIT_FOR(!caller.local->frame().isNull());
    EXPECT_GE(caller.local->frame().width(), 640);
    EXPECT_GE(caller.local->frame().height(), 480);
    call(caller, callee, Candidates::AfterIt);
    WAIT_FOR(caller.frames() > 10 && callee.frames() > 10);
    WAIT_FOR(caller.energy() > 0.05 && callee.energy() > 0.05);
    caller.tracks.sort();
    EXPECT_EQ(caller.tracks, (QStringList{"audio", "video"}));
    EXPECT_FALSE(isBlack(callee.remote->frame()));

    VideoRenderer renderer;
    int changes = 0;
    renderer.changed.listen(&caller.owner, [&] { ++changes; });
    renderer.setSource(callee.remote);
    EXPECT_TRUE(renderer.hasSource());
    WAIT_FOR(changes > 3);
    EXPECT_FALSE(renderer.frame().isNull());

    caller.local->setVideoEnabled(false);
    WAIT_FOR(isBlack(callee.remote->frame()));
    caller.local->setVideoEnabled(true);
    WAIT_FOR(!isBlack(callee.remote->frame()));

    // The second camera shows red.
    await(caller.local->switchCamera());
    WAIT_FOR(centreOf(callee.remote->frame()).red() > 180 && centreOf(callee.remote->frame()).green() < 60);
    await(caller.local->switchCamera());
    WAIT_FOR(centreOf(callee.remote->frame()).red() < 180 || centreOf(callee.remote->frame()).green() > 60);

    // Scaled on the streaming thread to what the views ask for.
    callee.remote->requestFrameSize(&renderer, {160, 120});
    WAIT_FOR(callee.remote->frame().width() == 160);
    renderer.clearSource();
    EXPECT_TRUE(renderer.frame().isNull());
}

TEST_F(Engine, WhatAPeerSendsWrongFailsAndLeavesTheCallAsItWas)
{
    Party caller(video());
    Party callee(video());
    call(caller, callee, Candidates::AfterIt);
    WAIT_FOR(callee.frames() > 5);

    const QString sdp = "v=0\r\n";
    const QString line = "candidate:1 1 UDP 2122252543 127.0.0.1 40000 typ host";
    const QList<Json> descriptions{
        QJsonObject{{"type", "offer"}, {"sdp", "garbage"}},
        QJsonObject{{"type", "answer"}, {"sdp", sdp + "m=audio\r\n"}},
        QJsonObject{{"type", "hello"}, {"sdp", sdp}},
        QJsonObject{{"sdp", 5}},
        QJsonObject{{"type", "offer"}, {"sdp", sdp + QString("m=audio 9 UDP/TLS/RTP/SAVPF 111\r\n").repeated(100)}},
        // Well formed, but an answer needs an offer of this side.
        QJsonObject{{"type", "answer"}, {"sdp", caller.offer["sdp"].value()}},
    };
    for (const Json& description : descriptions)
        EXPECT_THROW(await(callee.connection->setRemoteDescription(description)), Error)
            << description.encode().toStdString();
    const QList<Json> candidates{
        QJsonObject{{"candidate", line}, {"sdpMLineIndex", 9}},
        QJsonObject{{"candidate", line}, {"sdpMid", "nosuch"}},
        QJsonObject{{"candidate", "candidate:rubbish"}, {"sdpMLineIndex", 0}},
        QJsonObject{{"candidate", QString(100'000, 'x')}},
    };
    for (const Json& candidate : candidates)
        EXPECT_THROW(await(callee.connection->addCandidate(candidate)), Error)
            << candidate.encode().left(80).toStdString();
    // The end of the candidates is no failure.
    await(callee.connection->addCandidate(QJsonObject{{"candidate", ""}, {"sdpMid", "0"}}));

    const int before = callee.frames();
    WAIT_FOR(callee.frames() > before + 10);
    WAIT_FOR(caller.energy() > 0.05 && callee.energy() > 0.05);
}

TEST_F(Engine, OneCaptureFeedsSeveralConnections)
{
    // A group call's mesh: one capture, a connection to each of the others.
    Party toFirst(video());
    Party toSecond(toFirst.local);
    Party first(video());
    Party second(voice);
    call(toFirst, first, Candidates::AfterIt);
    call(toSecond, second, Candidates::BeforeTheirDescription);
    WAIT_FOR(first.frames() > 5 && second.frames() > 5);
    WAIT_FOR(first.energy() > 0.05 && second.energy() > 0.05 && toSecond.energy() > 0.05);
    EXPECT_FALSE(toSecond.remote->hasVideo());

    toFirst.local->setAudioEnabled(false);
    WAIT_FOR(first.energy() < 1e-4 && second.energy() < 1e-4);
    await(toFirst.connection->close());
    const int before = second.frames();
    WAIT_FOR(second.frames() > before + 10);
}

TEST_F(Engine, AConnectionMadeLongAfterItsCaptureKeepsPaceWithTheCamera)
{
    // The camera has run for a while before the connection exists: the call rang first, or a member joined late.
    const auto capture = await(LocalMediaStream::getUserMedia(video()));
    WAIT_FOR(capture->framesDecoded() > 90);
    Party caller(capture);
    Party callee(video());
    call(caller, callee, Candidates::AfterIt);
    WAIT_FOR(callee.frames() > 0);
    // Its pictures go as they are taken, not once the connection's clock has caught up with the camera's.
    const int taken = capture->framesDecoded(), received = callee.frames();
    WAIT_FOR(capture->framesDecoded() > taken + 60);
    EXPECT_GT(callee.frames(), received + 15);
}

TEST_F(Engine, AskingForDevicesOpensNothingAndNamesWhatIsMissing)
{
    struct Case {
        const char* setting;
        const char* value;
        Json constraints;
        const char* failure;
    };
    const QList<Case> cases{
        {"ONDREL_CAMERAS", "", video(), "没有可用的摄像头"},
        {"ONDREL_DENY", "camera", video(), "没有使用摄像头的权限"},
        {"ONDREL_DENY", "microphone", voice, "没有使用麦克风的权限"},
        {"ONDREL_MICROPHONE", "", voice, "没有可用的麦克风"},
    };
    for (const Case& one : cases) {
        SetUp();
        qunsetenv("ONDREL_DENY");
        qputenv(one.setting, one.value);
        try {
            await(LocalMediaStream::checkAvailable(one.constraints));
            ADD_FAILURE() << one.setting;
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), one.failure);
        }
        EXPECT_THROW(await(LocalMediaStream::getUserMedia(one.constraints)), Error) << one.setting;
    }
    SetUp();
    qunsetenv("ONDREL_DENY");
    qputenv("ONDREL_DENY", "camera");
    await(LocalMediaStream::checkAvailable(voice));

    qputenv("ONDREL_CAMERAS", "videotestsrc is-live=true");
    const auto single = await(LocalMediaStream::getUserMedia(voice));
    EXPECT_THROW(await(single->switchCamera()), Error);
    qunsetenv("ONDREL_DENY");
    const auto one = await(LocalMediaStream::getUserMedia(video("environment")));
    try {
        await(one->switchCamera());
        ADD_FAILURE() << "switched to the same camera";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "只有一个摄像头");
    }
    EXPECT_FALSE(one->frame().isNull());

    // A camera that does not open leaves the one that works.
    qputenv("ONDREL_CAMERAS", "videotestsrc is-live=true|nosuchcamera");
    const auto broken = await(LocalMediaStream::getUserMedia(video()));
    EXPECT_THROW(await(broken->switchCamera()), Error);
    const int shown = broken->framesDecoded();
    WAIT_FOR(broken->framesDecoded() > shown + 3);
    EXPECT_THROW(await(broken->switchCamera()), Error);

    // A camera that names no frame rate is still captured at the rate asked for.
    qputenv("ONDREL_CAMERAS", "videotestsrc is-live=true ! video/x-raw,framerate=0/1");
    const auto variable = await(LocalMediaStream::getUserMedia(video()));
    WAIT_FOR(variable->framesDecoded() > 0);
}

TEST_F(Engine, ADeviceThatDoesNotOpenIsNamedToTheUserAndItsOwnWordsAreLogged)
{
    struct Case {
        const char* setting;
        Json constraints;
        const char* failure;
    };
    // As a microphone without a sound server fails: in GStreamer's English.
    for (const Case& one :
         {Case{"ONDREL_MICROPHONE", voice, "无法打开麦克风"}, Case{"ONDREL_CAMERAS", video(), "无法打开摄像头"}}) {
        SetUp();
        qputenv(one.setting, "filesrc location=/no/such/device");
        try {
            await(LocalMediaStream::getUserMedia(one.constraints));
            ADD_FAILURE() << one.setting;
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), one.failure);
        }
    }
    const QString log = test::loggedLines().join('\n');
    EXPECT_THAT(log.toStdString(), testing::HasSubstr("The microphone did not open: "));
    EXPECT_THAT(log.toStdString(), testing::HasSubstr("The camera did not open: "));
}

TEST_F(Engine, AMissingElementIsNamed)
{
    qputenv("ONDREL_MISSING_ELEMENTS", "nicesink");
    try {
        await(RtcPeerConnection::create(QJsonObject{}));
        ADD_FAILURE() << "created without nicesink";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "缺少媒体组件 nicesink");
    }
}

/// An offer as a browser makes it: many codecs, at payload types of its own.
QString browserOffer(QString sdp)
{
    sdp.replace("m=audio 9 UDP/TLS/RTP/SAVPF 111", "m=audio 9 UDP/TLS/RTP/SAVPF 63 109 9 0 8 13");
    sdp.replace("a=rtpmap:111 OPUS/48000/2", "a=rtpmap:63 red/48000/2\r\na=fmtp:63 109/109\r\n"
                                             "a=rtpmap:109 opus/48000/2\r\na=rtpmap:9 G722/8000\r\n"
                                             "a=rtpmap:0 PCMU/8000\r\na=rtpmap:8 PCMA/8000\r\n"
                                             "a=rtpmap:13 CN/8000");
    sdp.replace(":111 ", ":109 ");
    sdp.replace("m=video 0 UDP/TLS/RTP/SAVPF 96", "m=video 9 UDP/TLS/RTP/SAVPF 102 103 98 120 124");
    sdp.replace("a=rtpmap:96 VP8/90000", "a=rtpmap:102 H264/90000\r\n"
                                         "a=fmtp:102 level-asymmetry-allowed=1;packetization-mode=1;"
                                         "profile-level-id=42001f\r\na=rtpmap:103 rtx/90000\r\n"
                                         "a=fmtp:103 apt=102\r\na=rtpmap:98 VP9/90000\r\n"
                                         "a=rtpmap:120 VP8/90000\r\na=rtpmap:124 rtx/90000\r\n"
                                         "a=fmtp:124 apt=120");
    sdp.replace(":96 ", ":120 ");
    sdp.remove("a=bundle-only\r\n");
    return sdp;
}

TEST_F(Engine, ABrowsersOfferIsAnsweredWithOpusAndVp8)
{
    Party browser(video());
    Party callee(video());
    const QString offer = browserOffer(await(browser.connection->createOffer())["sdp"].text());
    ASSERT_TRUE(offer.contains("H264"));
    await(callee.connection->setRemoteDescription(QJsonObject{{"type", "offer"}, {"sdp", offer}}));
    const QString answer = await(callee.connection->createAnswer())["sdp"].text();
    EXPECT_THAT(answer.toStdString(), testing::HasSubstr("a=rtpmap:109 OPUS/48000/2\r\n"));
    EXPECT_THAT(answer.toStdString(), testing::HasSubstr("a=rtpmap:120 VP8/90000"));
    EXPECT_THAT(answer.toStdString(), testing::Not(testing::HasSubstr("H264")));

    Party voiceOnly(voice);
    const QString real = test::chromiumOffer();
    await(voiceOnly.connection->setRemoteDescription(QJsonObject{{"type", "offer"}, {"sdp", real}}));
    const QString answered = await(voiceOnly.connection->createAnswer())["sdp"].text();
    await(voiceOnly.connection->setLocalDescription(QJsonObject{{"type", "answer"}, {"sdp", answered}}));
    EXPECT_THAT(answered.toStdString(), testing::HasSubstr("m=audio 9 UDP/TLS/RTP/SAVPF 111\r\n"));
    // Received only, as there is no camera to send.
    EXPECT_THAT(answered.toStdString(), testing::HasSubstr("m=video 9 UDP/TLS/RTP/SAVPF 96\r\n"));
    EXPECT_THAT(answered.toStdString(), testing::HasSubstr("a=recvonly"));
}

bool isApplied(const Task<>& setting)
{
    try {
        await(setting);
        return true;
    } catch (const Error&) {
        return false;
    }
}

TEST_F(Engine, OffersThatCrossAreSettledByOneSideAnswering)
{
    // Two members of a group call who connect to each other at once.
    Party a(video());
    Party b(video());
    for (auto [from, to] : {std::pair(&a, &b), std::pair(&b, &a)})
        from->connection->iceCandidate.listen(&from->owner,
                                              [to](const Json& candidate) { to->connection->addCandidate(candidate); });
    const Json offerA = await(a.connection->createOffer());
    await(a.connection->setLocalDescription(offerA));
    const Json offerB = await(b.connection->createOffer());
    await(b.connection->setLocalDescription(offerB));
    const bool aAnswers = isApplied(a.connection->setRemoteDescription(offerB));
    const bool bAnswers = isApplied(b.connection->setRemoteDescription(offerA));
    ASSERT_NE(aAnswers, bAnswers);
    Party& answering = aAnswers ? a : b;
    Party& offering = aAnswers ? b : a;
    const Json answer = await(answering.connection->createAnswer());
    await(answering.connection->setLocalDescription(answer));
    await(offering.connection->setRemoteDescription(answer));
    WAIT_FOR(a.energy() > 0.05 && b.energy() > 0.05 && a.frames() > 5 && b.frames() > 5);
}

int openDescriptors()
{
    return int(QDir("/proc/self/fd").count());
}

/// What each descriptor is, for a failure to say which stayed open.
QString descriptorTargets()
{
    QStringList targets;
    for (const QFileInfo& entry :
         QDir("/proc/self/fd").entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        targets.append(entry.fileName() + "=" + entry.symLinkTarget());
    return targets.join(' ');
}

int threads()
{
    return int(QDir("/proc/self/task").count());
}

TEST_F(Engine, DevicesStillOpeningAtTheShutDownCloseAndWhatWaitsForThemEnds)
{
    QThreadPool::globalInstance()->setExpiryTimeout(50);
    const int before = threads();
    auto held = std::make_shared<int>();
    const std::weak_ptr<int> watched = held;
    // Nobody is left to take the stream, as when the call that asked for it ended with the process.
    [](std::shared_ptr<int>) -> Task<> { co_await LocalMediaStream::getUserMedia(video()); }(std::move(held));
    WAIT_FOR(threads() > before + 2) << "the devices start";
    shutDownProcessWide();
    EXPECT_TRUE(watched.expired());
    WAIT_FOR(threads() <= before + 2) << threads() << " > " << before;
}

TEST_F(Engine, FiftyConnectionsLeaveNoPipelineThreadOrDeviceBehind)
{
    QThreadPool::globalInstance()->setExpiryTimeout(50);
    // Every other connection is dropped without closing it first.
    const auto open = [](const std::shared_ptr<LocalMediaStream>& local, bool closing) {
        auto connection = await(RtcPeerConnection::create(
            QJsonObject{{"iceServers", QJsonArray{QJsonObject{{"urls", QJsonArray{"stun:127.0.0.1:3478"}}},
                                                  QJsonObject{{"urls", "turn:127.0.0.1:3478?transport=udp"},
                                                              {"username", "u"},
                                                              {"credential", "a:b@c/d"}}}}}));
        connection->addStream(local);
        bool gathered = false;
        const QObject owner;
        connection->iceCandidate.listen(&owner, [&] { gathered = true; });
        await(connection->setLocalDescription(await(connection->createOffer())));
        WAIT_FOR(gathered);
        if (closing) {
            await(connection->close());
            EXPECT_THROW(await(connection->createOffer()), Error);
        }
    };
    {
        const auto local = await(LocalMediaStream::getUserMedia(video()));
        open(local, true);
        await(local->stop());
    }
    WAIT_FOR(QThreadPool::globalInstance()->activeThreadCount() == 0);
    const int descriptors = openDescriptors();
    const int before = threads();
    {
        const auto local = await(LocalMediaStream::getUserMedia(video()));
        for (int i = 0; i < 50; ++i)
            open(local, i % 2 == 0);
        await(local->stop());
    }
    WAIT_FOR(openDescriptors() <= descriptors) << descriptorTargets().toStdString() << " > " << descriptors;
    WAIT_FOR(threads() <= before) << threads() << " > " << before;
    EXPECT_FALSE(test::loggedLines().join('\n').contains("a:b@c/d"));
}

} // namespace
} // namespace ondrel
