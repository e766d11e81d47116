/*
 * Keeps one looping media player for each video that a painted list shows, without being told when
 * a video leaves the screen. The host calls paint() from its own painting, which starts a player
 * or marks its entry as painted. New pictures make the host repaint that area, so a playing video
 * keeps renewing its own mark. A timer clears the marks and closes the players whose mark did not
 * come back.
 */
#include "features/discover/widgets/video_previews.h"

#include "core/common/error.h"
#include "core/common/log.h"
#include "core/media/media_player.h"
#include "services/images/image_url.h"
#include "shared/kit/paint.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace ondrel {

namespace {

constexpr auto sweepEvery = 700ms;

} // namespace

VideoPreviews::VideoPreviews(QWidget* host) : m_host(host) {}

VideoPreviews::Shown VideoPreviews::paint(const QString& url, const QRect& area)
{
    const QString source = resolveMediaUrl(url);
    auto found = m_previews.find(source);
    // A failed entry also counts in playing(), so it holds one of the places until the sweep
    // removes it.
    if (found == m_previews.end()) {
        if (!isWebUrl(source) || playing() >= mostAtOnce)
            return {};
        auto* player = new MediaPlayer(MediaPlayer::Output::Picture);
        player->setParent(this);
        player->setLooping(true);
        found = m_previews.emplace(source, Preview{.player = player, .area = area}).first;
        // Each picture repaints only the video's own area.
        player->frames.listen(this, [this, source] {
            // Looked up anew for each picture: the preview may be closed by then, and its area
            // moves as the list scrolls.
            if (const auto shown = m_previews.find(source); shown != m_previews.end())
                m_host->update(shown->second.area);
        });
        // The entry is in the map before this call, because the error path of start() marks the
        // failure there by url.
        start(source, player);
        // It looks only while something plays.
        if (!m_sweep.isActive())
            m_sweep.every(sweepEvery);
    }
    Preview& preview = found->second;
    preview.area = area;
    preview.painted = true;
    preview.probed = false;
    if (preview.failed)
        return {};
    return {preview.player->frame(), preview.player->playback()->duration};
}

Task<> VideoPreviews::start(QString url, MediaPlayer* player)
{
    try {
        co_await player->open(url);
        player->play();
    } catch (const std::exception& error) {
        // The cover stays; the video is not tried again while it is shown.
        debugLog("Error opening a video preview: %1", errorText(error));
        if (const auto found = m_previews.find(url); found != m_previews.end())
            found->second.failed = true;
    }
}

void VideoPreviews::sweep()
{
    QStringList gone;
    for (auto& [url, preview] : m_previews) {
        // After the last paint, one sweep clears the mark, the next asks for a repaint and the
        // third closes, about 1.4 to 2.1 seconds in all. A hidden host skips the repaint, so its
        // videos close one sweep earlier.
        if (std::exchange(preview.painted, false))
            continue;
        // A paused or failed video sends no pictures: one repaint tells whether it is still on screen.
        if (!preview.probed && m_host->isVisible()) {
            preview.probed = true;
            m_host->update(preview.area);
        } else {
            gone.append(url);
        }
    }
    // Closing waits until the loop is over, since close() erases from the map that the loop walks.
    for (const QString& url : gone)
        close(url);
}

void VideoPreviews::close(const QString& url)
{
    const auto found = m_previews.find(url);
    if (found == m_previews.end())
        return;
    // Taken out before the erase, which destroys the entry that holds the pointer.
    MediaPlayer* player = found->second.player;
    m_previews.erase(found);
    player->close();
    dispose(player);
    if (m_previews.empty())
        m_sweep.stop();
}

void paintCoverFrame(QPainter& painter, const QRectF& area, const QImage& frame, double radius)
{
    if (frame.isNull() || area.isEmpty())
        return;
    // The middle of the picture, in the area's shape.
    const double scale = std::max(area.width() / frame.width(), area.height() / frame.height());
    // A frame of 1600x900 over an area of 100x100 has the scale 1/9, the larger ratio, so 900x900
    // of it is taken, starting at x = 350.
    const QSizeF taken(area.width() / scale, area.height() / scale);
    const QRectF source(QPointF((frame.width() - taken.width()) / 2, (frame.height() - taken.height()) / 2), taken);
    const PainterSaver saver(painter);
    QPainterPath rounded;
    rounded.addRoundedRect(area, radius, radius);
    painter.setClipPath(rounded, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, frame, source);
}

} // namespace ondrel
