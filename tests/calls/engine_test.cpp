#include "core/media/webrtc.h"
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
    std::unique_ptr<RtcPeerConnection> connection;
    std::shared_ptr<MediaStream> remote;
    QStringList tracks;
    QList<Json> candidates;
    QStringList states;

    explicit Party(const Json& constraints)
    {
        local = await(LocalMediaStream::getUserMedia(constraints));
        connection = await(
            RtcPeerConnection::create(QJsonObject{{"iceServers", QJsonArray{}}, {"sdpSemantics", "unified-plan"}}));
        connection->track.listen(&owner, [this](const QString& kind, const std::shared_ptr<MediaStream>& stream) {
            tracks.append(kind);
            remote = stream;
        });
        connection->iceCandidate.listen(&owner, [this](const Json& candidate) { candidates.append(candidate); });
        connection->connectionState.listen(&owner, [this](const QString& state) { states.append(state); });
        connection->addStream(local);
    }

    double energy() const { return remote ? remote->audioEnergy() : 0; }
    int frames() const { return remote ? remote->framesDecoded() : 0; }
};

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
    const Json offer = await(caller.connection->createOffer());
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

} // namespace
} // namespace ondrel
