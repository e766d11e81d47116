/*
 * Plays one video with controls that fade over the picture. The page paints the frames itself,
 * while `m_status` holds the spinner or the failure text and `m_controls` the buttons and the seek
 * bar. Buttons, taps and the space key all go through togglePlayPause(), and the widgets follow
 * the player's playback state instead of being set by hand. `m_controlsShown` runs from 0 to 1 and
 * sets both the opacity of the controls and the shade behind them.
 */
#include "features/message/pages/video_player_page.h"

#include "core/common/log.h"
#include "core/common/time_util.h"
#include "core/network/media_cache.h"
#include "features/message/pages/seek_bar.h"
#include "features/message/pages/viewer_pieces.h"
#include "services/images/image_url.h"
#include "shared/kit/gestures.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/widgets/images/image_painter.h"
#include "shared/widgets/toast_util.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QKeyEvent>

namespace ondrel {

namespace {

constexpr char loadFailure[] = "视频加载失败";
constexpr int shadeHeight = 120;

} // namespace

VideoPlayerPage::VideoPlayerPage(const QString& url, bool canSave)
{
    m_controls = buildControls(url, canSave);
    m_controls->setGraphicsEffect(new QGraphicsOpacityEffect(m_controls));
    Row{Centered{new Spinner(36, colors::white)}}.attachTo(m_status);
    auto* stack = new QGridLayout(this);
    stack->setContentsMargins({});
    // Both share one grid cell, so they lie over each other and fill the page.
    stack->addWidget(m_status, 0, 0);
    stack->addWidget(m_controls, 0, 0);
    fadeControls();

    onTapOrDoubleTap(
        this,
        [this] { m_player.playback()->isPlaying ? showControls(m_controlsShown.target() == 0) : togglePlayPause(); },
        [this](QPoint) { togglePlayPause(); });
    m_player.frames.listen(this, [this] { update(); });
    m_player.ended.listen(this, [this] { showControls(true); });
    m_player.failed.listen(this, [this](const QString& reason) { fail(reason); });
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
    initializePlayer(url);
}

QWidget* VideoPlayerPage::buildControls(const QString& url, bool canSave)
{
    auto* save = canSave ? new MediaSaveButton(MediaKind::Video, "保存视频", [url] { return url; }) : nullptr;
    auto* time = new Text({}, {13, colors::white.faded(0.7)});
    ViewerButton* bigPlay = buildPlayButton(80);
    // The expanded parts above and below take equal room, which keeps the big button in the
    // middle.
    QWidget* controls = Column{Padding{4, 10, 4, 16},
                               Expanded{Column{Row{Padding{12, 0}, viewerCloseButton(), Stretch{}, save}, Stretch{}}},
                               Centered{bigPlay},
                               Expanded{Column{Spacing{2}, Stretch{}, new SeekBar(m_player),
                                               Row{Padding{12, 0}, Spacing{12}, buildPlayButton(32), Expanded{time}}}}}
                            .toWidget();
    m_player.playback().watch(this, [time, bigPlay](const Playback& playback) {
        time->setText(TimeUtil::formatDuration(playback.position) + " / " +
                      TimeUtil::formatDuration(playback.duration));
        // The exact opposite of the condition for `m_status` in initializePlayer(), so button and
        // spinner take turns in the middle.
        bigPlay->setVisible(playback.isOpen && !(playback.isPlaying && playback.isBuffering));
    });
    return controls;
}

ViewerButton* VideoPlayerPage::buildPlayButton(int size)
{
    auto* button = new ViewerButton({}, {}, [this] { togglePlayPause(); }, size);
    m_player.playback().watch(button, [button](const Playback& playback) {
        button->setIcon(playback.isPlaying ? "pause" : "play_arrow", playback.isPlaying ? "暂停" : "播放");
    });
    return button;
}

Task<> VideoPlayerPage::initializePlayer(QString url)
{
    QString source = localMediaPath(resolveMediaUrl(url));
    // An .m3u8 address is a playlist that names its media, so a cached copy would not hold the
    // video.
    if (isWebUrl(source) && !source.contains(u".m3u8", Qt::CaseInsensitive)) {
        // A cached file is played in place of the address. Otherwise the address is played, and
        // the caching runs beside it without being awaited.
        if (const QString cached = MediaCache::instance().cachedFile(source); cached.isEmpty())
            cacheLater(source);
        else
            source = cached;
    }
    try {
        co_await m_player.open(source);
    } catch (const std::exception& error) {
        co_return fail(errorText(error));
    }
    // Watched only once opening has worked; until then the spinner stays as the constructor put
    // it.
    m_player.playback().watch(this, [this](const Playback& playback) {
        m_status->setVisible(!playback.isOpen || (playback.isPlaying && playback.isBuffering));
    });
    m_player.play();
}

// Takes its own copy of the address, because initializePlayer() may end during the delay or the
// download.
Task<> VideoPlayerPage::cacheLater(QString address)
{
    co_await delay(scaled(3s));
    co_await succeeds(MediaCache::instance().fetch(address));
}

// The reason goes to the log only, and the user reads a fixed text. The controls come up so that
// the close button is within reach.
void VideoPlayerPage::fail(const QString& reason)
{
    debugLog("Video play error: %1", reason);
    ToastUtil::show(loadFailure);
    Column{Spacing{12}, Stretch{}, Centered{new Icon("videocam_off", 40, colors::white.faded(0.54))},
           new Text(loadFailure, styles::body.in(colors::white), centered), Stretch{}}
        .attachTo(m_status);
    showControls(true);
    update();
}

void VideoPlayerPage::togglePlayPause()
{
    const Playback playback = m_player.playback().get();
    if (!playback.isOpen)
        return;
    // Pausing brings the controls up, and playing sends them away.
    showControls(playback.isPlaying);
    if (playback.isPlaying)
        return m_player.pause();
    // At the end, playing starts over: at 59.95 of 60 seconds only 50 ms remain, so it goes back
    // to 0. An unknown duration of 0 is left out.
    if (playback.duration > 0ms && playback.duration - playback.position < 100ms)
        m_player.seek(0ms);
    m_player.play();
}

void VideoPlayerPage::showControls(bool show)
{
    // Controls on their way out let clicks through, so a tap during the fade reaches the page.
    m_controls->setAttribute(Qt::WA_TransparentForMouseEvents, !show);
    if (!show)
        setFocus();
    m_controlsShown.animateTo(show, 200ms);
}

void VideoPlayerPage::fadeControls()
{
    auto* fade = static_cast<QGraphicsOpacityEffect*>(m_controls->graphicsEffect());
    fade->setOpacity(m_controlsShown.value());
    // At full opacity the effect is switched off, which spares drawing the controls through an
    // extra buffer.
    fade->setEnabled(m_controlsShown.value() < 1);
    // Fully faded controls are hidden for real, so they cannot take clicks or focus.
    m_controls->setVisible(m_controlsShown.value() > 0);
    update();
}

void VideoPlayerPage::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    const QPainterPath outline = paintViewerStage(painter, this);
    // Keeps the frame and the shade inside the outline of the stage.
    painter.setClipPath(outline);
    paintPixels(painter, rect(), m_player.frame(), ImageFit::Contain);
    if (m_controlsShown.value() == 0)
        return;
    const QRect foot(0, height() - shadeHeight, width(), shadeHeight);
    QLinearGradient shade(foot.topLeft(), foot.bottomLeft());
    // The shade darkens towards the bottom edge and fades together with the controls.
    shade.setStops({{0, Qt::transparent}, {1, colors::black.faded(0.8 * m_controlsShown.value())}});
    painter.fillRect(foot, shade);
}

void VideoPlayerPage::keyPressEvent(QKeyEvent* event)
{
    // Other keys go on to the parent. A held space is accepted but toggles only once.
    event->setAccepted(event->key() == Qt::Key_Space);
    if (event->isAccepted() && !event->isAutoRepeat())
        togglePlayPause();
}

void VideoPlayerPage::mousePressEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that accepted the press, so the left button is kept here
    // and the others are passed on.
    event->setAccepted(event->button() == Qt::LeftButton);
}

} // namespace ondrel
