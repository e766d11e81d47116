#pragma once

#include "shared/widgets/images/image_painter.h"

#include <QWidget>

namespace ondrel {

/// Draws what stands in for a picture.
using ImagePlaceholder = std::function<void(QPainter&, const QRect&)>;

struct ImageOptions {
    /// An open side is left to the layout; an open height follows the picture's proportions.
    std::optional<int> width;
    std::optional<int> height;
    ImageFit fit = ImageFit::Cover;
    double borderRadius = 0;
    bool animate = true;
    /// The loading tile when unset.
    ImagePlaceholder placeholder;
    /// The crossed-out picture when unset.
    ImagePlaceholder errorWidget;
    /// With both sides open: the picture's own size, shrunk to lie within this, and `standInSize` until it has come.
    std::optional<QSize> within;
    QSize standInSize{120, 120};
};

/// A picture from any source that `ImageSpec` takes. The old one stays while a new source loads.
class ImageView : public QWidget {
public:
    explicit ImageView(const QString& source = {}, ImageOptions options = {});

    void setSource(const QString& source);
    const QString& source() const { return m_source; }
    /// As of the last paint.
    ImageState state() const { return m_state; }

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    virtual ImageSpec spec() const;
    const ImageOptions& options() const { return m_options; }

    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setNaturalSize(QSize size);

    QString m_source;
    ImageOptions m_options;
    ImageState m_state = ImageState::Loading;
    QImage m_shown;
    QSize m_naturalSize;
};

/// A network picture through the image-URL rule; anything that is not http shows the error view.
class OndrelCachedImage : public ImageView {
public:
    using ImageView::ImageView;

protected:
    ImageSpec spec() const override;
};

/// A repeating Lottie animation, fitted inside. It draws nothing while it loads or when it fails, unless the options
/// say what.
class LottieView : public ImageView {
public:
    explicit LottieView(const QString& source = {}, ImageOptions options = {});

protected:
    ImageSpec spec() const override;
};

} // namespace ondrel
