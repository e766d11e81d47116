#pragma once

#include "core/common/clock.h"
#include "core/common/task.h"

#include <QImage>
#include <QRect>

#include <unordered_map>

class QWidget;

namespace ondrel {

class MediaPlayer;

/// The looping, silent previews of the videos that a painted list shows. A video plays while its area is painted; one
/// that is no longer painted (scrolled away, or the list hidden) is closed, and only a few play at once.
class VideoPreviews : public QObject {
public:
    static constexpr int mostAtOnce = 2;

    struct Shown {
        /// Null until the first picture has come.
        QImage frame;
        /// Zero while unknown.
        std::chrono::milliseconds duration{};
    };

    explicit VideoPreviews(QWidget* host);

    /// Called while painting `area` of the host: starts the video's preview, or gives its newest picture.
    Shown paint(const QString& url, const QRect& area);
    /// The videos playing now.
    int playing() const { return int(m_previews.size()); }

private:
    struct Preview {
        MediaPlayer* player = nullptr;
        QRect area;
        bool painted = true;
        /// It was asked to paint once more, to tell a still picture from one that is no longer shown.
        bool probed = false;
        bool failed = false;
    };

    Task<> start(QString url, MediaPlayer* player);
    void sweep();
    void close(const QString& url);

    QWidget* m_host;
    std::unordered_map<QString, Preview> m_previews;
    Timer m_sweep{[this] { sweep(); }};
};

/// Draws `frame` over `area`, filling it and cut to its rounded corners.
void paintCoverFrame(QPainter& painter, const QRectF& area, const QImage& frame, double radius);

} // namespace ondrel
