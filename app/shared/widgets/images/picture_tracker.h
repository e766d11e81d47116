#pragma once

#include "core/media/picture.h"

#include <QWidget>

#include <unordered_map>

namespace ondrel {

/// Holds the pictures that one widget shows and repaints their areas when they change. A picture is let go when its
/// area is painted without it, or the widget is hidden.
///
/// It is a hidden child of that widget because `QWidget::scroll` moves children along: areas are kept relative to it,
/// and so stay true in a view that scrolls without repainting.
class PictureTracker : public QWidget {
public:
    static PictureTracker& of(QWidget* host);

    /// `placed` is where the whole of the picture's image lands on the widget, so that a frame repaints only what it
    /// changes; when it is empty, the whole of `area` is repainted.
    void track(const std::shared_ptr<Picture>& picture, const QRect& area, const QRectF& placed = {});

protected:
    bool eventFilter(QObject* host, QEvent* event) override;

private:
    struct Area {
        QRect area;
        QRectF placed;

        QRect changedBy(const Picture& picture) const;
    };

    struct Shown {
        std::shared_ptr<Picture> picture;
        QList<Area> areas;
    };

    explicit PictureTracker(QWidget* host);
    ~PictureTracker() override;
    void forgetAreasIn(const QRegion& repainted);
    void releaseUnshown();

    const QWidget* const m_host;
    std::unordered_map<const Picture*, Shown> m_shown;
};

} // namespace ondrel
