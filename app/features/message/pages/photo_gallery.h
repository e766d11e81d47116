#pragma once

#include "core/common/state.h"
#include "shared/kit/animation.h"

#include <QHash>
#include <QWidget>

namespace ondrel {

class Picture;

/// Pictures side by side on black, one to a page. A drag turns the page or moves a zoomed picture; the wheel and a
/// double click zoom, from the fitted size up to three times the size that covers the page.
class PhotoGallery : public QWidget {
public:
    PhotoGallery(QStringList sources, int index);

    const State<int>& current() const { return m_current; }
    /// Glides there, or to the nearest page that exists.
    void goTo(int index);
    /// What the page shows stays until the new source has loaded.
    void setSource(int index, const QString& source);

    /// Where the current picture lies; empty until it has loaded.
    QRectF pictureArea() const;

    Stream<> tapped;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Drag {
        QPointF start;
        QPointF pan;
        double position;
        /// Towards the next page, in pixels.
        double turned = 0;
    };

    std::shared_ptr<Picture> hold(int index);
    void paintPage(QPainter& painter, int index);
    QSizeF fittedSize(int index) const;
    double maxZoom() const;
    QPointF clampedPan(QPointF pan) const;
    void zoomAbout(QPointF place, double zoom);
    void followZoom();

    QStringList m_sources;
    State<int> m_current;
    /// The last frame of the pages around the current one.
    QHash<int, QImage> m_shown;
    /// In pages.
    Tween m_position;
    /// 1 is the fitted size.
    Tween m_zoom{this, 1, [this] { followZoom(); }};
    double m_panZoom = 1;
    /// These two are measured from the middle of the page.
    QPointF m_pan;
    QPointF m_zoomAnchor;
    std::optional<Drag> m_drag;
};

} // namespace ondrel
