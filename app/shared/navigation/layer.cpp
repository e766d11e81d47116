/*
 * Wraps a page as a navigator entry that paints its own ground and closes itself on Escape, the
 * mouse's back button or a drag from the left edge. For its transition it hands out a function
 * that paints a picture taken once, so the live widgets need no repaint at each step.
 */
#include "shared/navigation/layer.h"

#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/navigation/navigator.h"

#include <QKeyEvent>

namespace ondrel {

namespace {

constexpr int backEdge = 24;
constexpr int backDistance = 80;

/// The page comes in from the right edge; the one below stays where it is.
struct AppSlideTransitionBuilder {
    void operator()(QPainter& painter, double share) const
    {
        const QSizeF size = page.deviceIndependentSize();
        // The page slows as it arrives: its left edge is at the full width at 0, a quarter of it
        // at 0.5 and 0 at 1. The shade covers just the part still uncovered.
        const double left = std::round(size.width() * std::pow(1 - share, 2));
        painter.fillRect(QRectF(0, 0, left, size.height()), colors::black.faded(0.18 * share));
        painter.drawPixmap(QPointF(left, 0), page);
    }

    QPixmap page;
};

class PageLayer : public Layer {
public:
    PageLayer(QWidget* page, PageOptions options) : Layer(page), m_options(options)
    {
        // The attribute promises Qt that `paintEvent` fills the whole widget, so it has to follow
        // the same option as the fill there.
        setAttribute(Qt::WA_OpaquePaintEvent, !options.transparent);
        (options.maxWidth > 0 ? limitedWidth(page, options.maxWidth) : Row{page}).attachTo(this);
    }

    bool isOpaque() const override { return !m_options.transparent; }

    std::chrono::milliseconds duration() const override
    {
        return m_options.transition == Transition::None   ? 0ms
               : m_options.transition == Transition::Fade ? 200ms
                                                          : 240ms;
    }

    Motion capture() override
    {
        if (m_options.transition == Transition::Slide)
            return AppSlideTransitionBuilder{grab()};
        return [page = grab()](QPainter& painter, double share) {
            painter.setOpacity(share);
            painter.drawPixmap(0, 0, page);
        };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_options.transparent)
            QPainter(this).fillRect(rect(), m_options.maxWidth > 0 ? colors::pane : colors::page);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // An Escape that closes nothing stays unaccepted, as do other keys, and goes on to the
        // parent.
        event->setAccepted(event->key() == Qt::Key_Escape && Navigator::close(this));
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        m_fromEdge = event->button() == Qt::LeftButton && event->pos().x() < backEdge;
        if (event->button() == Qt::BackButton)
            Navigator::close(this);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A drag that began left of 24 has to end beyond 104. The flag is cleared at each release,
        // so one press cannot count twice.
        if (std::exchange(m_fromEdge, false) && event->pos().x() > backEdge + backDistance)
            Navigator::close(this);
    }

private:
    PageOptions m_options;
    bool m_fromEdge = false;
};

} // namespace

// Read in the base constructor, before the derived one moves the content into the layer. `content`
// must not be null.
Layer::Layer(QWidget* content) : initialFocus(content->focusWidget()) {}

Layer* pageLayer(QWidget* page, PageOptions options)
{
    return new PageLayer(page, options);
}

} // namespace ondrel
