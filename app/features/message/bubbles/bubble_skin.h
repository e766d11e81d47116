#pragma once

#include "core/media/picture.h"

class QPainter;

namespace ondrel {

/// How a picture stretches: its corners keep their size, its edges stretch along themselves, its middle both ways.
struct NinePatch {
    /// By the black markers on the top row and the left column, else in thirds. A tiny picture stretches whole.
    static NinePatch of(const QImage& image);

    void paint(QPainter& painter, const QRectF& area, const QImage& image) const;

    /// Without the border that holds the markers.
    QRectF bounds;
    QRectF stretchRect;
};

/// The decoration behind a bubble. All bubbles with one address share its download and its pixels.
class BubbleSkin : public QObject {
public:
    BubbleSkin(const QString& address, std::function<void()> onLoaded);

    /// False while there is nothing to draw, and for good when it cannot be loaded.
    bool paint(QPainter& painter, const QRectF& area);
    /// Whether `paint` draws it.
    bool isReady() const { return m_picture && m_picture->status() == Picture::Status::Ready; }

private:
    std::shared_ptr<Picture> m_picture;
    std::optional<NinePatch> m_patch;
};

} // namespace ondrel
