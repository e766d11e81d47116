#pragma once

#include "core/common/clock.h"

#include <QPointer>
#include <QWidget>

namespace ondrel {

/// One entry of a `Navigator`: a page, or a dialog over the pages below.
class Layer : public QWidget {
public:
    /// Paints the layer `share` of the way in, from pictures taken beforehand.
    using Motion = std::function<void(QPainter&, double share)>;

    /// The route that it shows, if any.
    QString route;

    virtual bool isOpaque() const = 0;
    virtual std::chrono::milliseconds duration() const = 0;
    virtual Motion capture() = 0;
    /// Told, before it is first shown, what lies below.
    virtual void setBackdrop(const QPixmap&) {}

    /// The widget that asked for the focus before it was put into this layer.
    QPointer<QWidget> initialFocus;

protected:
    explicit Layer(QWidget* content);
};

enum class Transition { Slide, Fade, None };

struct PageOptions {
    Transition transition = Transition::Slide;
    /// 0 is the whole width.
    int maxWidth = 0;
    /// Paints nothing, so the pages below stay in sight: for a page that only stands in for an overlay.
    bool transparent = false;
};

Layer* pageLayer(QWidget* page, PageOptions options = {});

} // namespace ondrel
