#include "core/media/media_player.h"
#include "core/platform/app_paths.h"
#include "devserver/demo/demo.h"
#include "features/message/voice/voice_body.h"
#include "features/message/voice/voice_record_bar.h"
#include "services/app_lifecycle.h"
#include "services/message/voice_playback.h"
#include "shared/kit/layout.h"
#include "shared/navigation/navigator.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/toast_util.h"
#include "support/app_test.h"
#include "support/ui.h"

#include <QDir>

namespace ondrel::test {

namespace {

class VoiceTest : public AppTest {
protected:
    VoiceTest()
    {
        launchSignedIn(narrowWindow);
        bar = new ChatVoiceRecordBar([this](const QString& path, int seconds) { sent.append({path, seconds}); });
        openPage(Column{Stretch{}, bar}.toWidget());
    }

    static void openPage(QWidget* page) { ToastUtil::navigatorKey()->push(pageLayer(page, {Transition::None})); }

    static VoiceBody voice(const QString& id, const QJsonObject& content)
    {
        return VoiceBody({.id = id, .content = Json(content).encode()});
    }

    static QString playing() { return playingAudioIdProvider().get().value_or(""); }
    static QStringList takes() { return QDir(AppPaths::temporary()).entryList({"voice_*"}); }
    QString sample() { return devserver::demo::publishSample(server, "voice.m4a"); }

    QPoint hold()
    {
        const QPoint place = find("按住说话").area.center();
        mouseDown(place);
        EXPECT_TRUE(sees("松开 结束"));
        return place;
    }

    QWidget* bar = nullptr;
    QList<std::pair<QString, int>> sent;
};

TEST_F(VoiceTest, AVoiceIsDownloadedOnceAndOnlyOnePlays)
{
    const QString url = sample();
    const VoiceBody first = voice("1", {{"url", url}});
    const VoiceBody second = voice("2", {{"audioUrl", sample()}});
    first.tap(bar);
    WAIT_FOR(playing() == "1");
    second.tap(bar);
    EXPECT_EQ(playing(), "");
    WAIT_FOR(playing() == "2");
    second.tap(bar);
    EXPECT_FALSE(VoicePlayerManager::currentAudioId());

    first.tap(bar);
    WAIT_FOR(playing() == "1");
    WAIT_FOR(playing() == "");
    EXPECT_EQ(server.requestCount(QUrl(url).path()), 1);
}

TEST_F(VoiceTest, AVoiceStopsBehindAnotherPageAndInTheBackground)
{
    const VoiceBody body = voice("1", {{"url", sample()}});
    body.tap(bar);
    WAIT_FOR(playing() == "1");
    appLifecycleProvider().set(AppLifecycle::Resumed);
    appLifecycleProvider().set(AppLifecycle::Paused);
    EXPECT_EQ(playing(), "");

    body.tap(bar);
    WAIT_FOR(playing() == "1");
    openPage(new QWidget);
    EXPECT_EQ(playing(), "");
}

TEST_F(VoiceTest, ALateOrBrokenDownloadDisturbsNothing)
{
    const QString slow = sample();
    server.faults().stall(QUrl(slow).path());
    voice("slow", {{"url", slow}}).tap(bar);
    WAIT_FOR(server.faults().stalledCount() == 1);
    voice("quick", {{"url", sample()}}).tap(bar);
    WAIT_FOR(playing() == "quick");
    playingAudioIdProvider().listen(bar, [] { EXPECT_NE(playing(), "slow"); });
    server.faults().release();
    EXPECT_TRUE(await(VoiceCacheManager::getCachedFilePath(slow)));
    WAIT_FOR(playing() == "");
    EXPECT_EQ(server.requestCount(QUrl(slow).path()), 1);

    const QString broken = sample();
    server.faults().drop(QUrl(broken).path());
    EXPECT_FALSE(await(VoiceCacheManager::getCachedFilePath(broken)));
    server.faults().clear();
    EXPECT_TRUE(await(VoiceCacheManager::getCachedFilePath(broken)));
}

TEST_F(VoiceTest, ContentIsReadLenientlyAndNamesNoFileOfTheReceiver)
{
    const QString file = *await(VoiceCacheManager::getCachedFilePath(sample()));
    const QJsonObject content{{"localPath", file}, {"url", file}, {"time", "10"}};
    const VoiceBody received = voice("1", content);
    EXPECT_EQ(received.playUrl(), server.apiUrl() + file);
    EXPECT_EQ(received.label(), "10\"");
    EXPECT_EQ(received.size().width(), 140);
    EXPECT_EQ(voice("1", {{"duration", 1e15}}).size().width(), 220);
    const ChatMessage own{.content = Json(content).encode(), .isSelf = true, .extraJson = R"({"virtualSeqNo":1})"};
    EXPECT_EQ(VoiceBody(own).playUrl(), file);

    received.tap(bar);
    ASSERT_TRUE(sees("播放失败: *"));
    EXPECT_FALSE(VoicePlayerManager::currentAudioId());
    voice("2", {}).tap(bar);
    ASSERT_TRUE(sees("音频地址无效，无法播放"));
}

TEST_F(VoiceTest, HoldingRecordsAPlayableNote)
{
    const QPoint place = hold();
    await(delay(1500ms));
    hover(place - QPoint(0, 60));
    mouseUp(place - QPoint(0, 60));
    WAIT_FOR(sent.size() == 1);
    EXPECT_GE(sent[0].second, 1);
    MediaPlayer player(MediaPlayer::Output::Sound);
    await(player.open(sent[0].first));
    EXPECT_GT(player.playback()->duration, 500ms);
}

TEST_F(VoiceTest, AShortCancelledOrInterruptedNoteLeavesNothing)
{
    setTimeScale(100);
    mouseUp(hold());
    ASSERT_TRUE(sees("说话时间太短"));

    const QPoint above = hold() - QPoint(0, 61);
    hover(above);
    ASSERT_TRUE(sees("松开手指，取消发送"));
    mouseUp(above);

    const QPoint place = hold();
    bar->hide();
    mouseUp(place);
    WAIT_FOR(takes().isEmpty());
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(VoiceTest, TheLimitSendsTheNoteUnlessItIsBeingCancelled)
{
    setTimeScale(0.04);
    const QPoint above = hold() - QPoint(0, 61);
    hover(above);
    ASSERT_TRUE(sees("按住说话"));
    EXPECT_FALSE(isShown("录音已达上限，已自动发送"));
    mouseUp(above);

    const QPoint place = hold();
    ASSERT_TRUE(sees("录音已达上限，已自动发送"));
    WAIT_FOR(sent.size() == 1);
    EXPECT_EQ(sent[0].second, 59);
    mouseUp(place);
    EXPECT_EQ(takes().size(), 1);
}

TEST_F(VoiceTest, RecordingSaysWhyItCannotStart)
{
    const auto refusedWith = [](const QString& toast) {
        const QPoint place = find("按住说话").area.center();
        mouseDown(place);
        EXPECT_TRUE(sees(toast));
        EXPECT_TRUE(isShown("按住说话"));
        mouseUp(place);
    };
    qputenv("ONDREL_MICROPHONE", "filesrc location=/no/such/device");
    refusedWith("开始录音失败: *");
    qputenv("ONDREL_DENY", "microphone");
    refusedWith("请开启麦克风权限以发送语音消息");
    qunsetenv("ONDREL_DENY");
    callInProgressProvider().set(true);
    refusedWith("通话中，无法发送语音消息");
}

} // namespace

} // namespace ondrel::test
