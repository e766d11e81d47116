/*
 * Puts one busy layer over the navigator, with a blurred picture of what lies below as its
 * backdrop. The layer is a sibling of the navigator, and currentEntry finds it again among the
 * children of their common parent, so no static pointer to it is kept. Showing hides the current
 * layer before a new one is built, and leaving can give the focus back. A LoadingOverlay object
 * remembers the layer it made and hides it only while that is still the current one.
 */
#include "shared/widgets/loading_overlay.h"

#include "core/common/clock.h"
#include "core/media/blur.h"
#include "shared/kit/animation.h"
#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/navigation/navigator.h"
#include "shared/theme/palette.h"
#include "shared/widgets/toast_util.h"

#include <QKeyEvent>

namespace ondrel {

namespace {

using palette::loadingOverlay::violet, palette::loadingOverlay::blue;

struct RingPainter {
    void paint(QPainter& painter, const QPointF& center, double turn) const
    {
        using palette::loadingOverlay::track;
        const PainterSaver saver(painter);
        painter.translate(center);
        // Turns are whole revolutions, clockwise when positive; the inner ring passes a negated
        // phase and runs the other way.
        painter.rotate(360 * turn);
        // The pen straddles its line, so the ring is drawn 70.5 wide for a size of 76 and a stroke
        // of 5.5.
        const QRectF ring = centeredIn({}, {size - strokeWidth, size - strokeWidth});
        painter.setPen(QPen(track.get(), strokeWidth));
        painter.drawEllipse(ring);

        // Qt's sweep runs anticlockwise; it starts a little early so that the round cap has a colour.
        QConicalGradient sweep(QPointF(), 100);
        // Where the arc ends within the sweep, which starts at 100 degrees while the arc starts at
        // 90: for 243 degrees, 1 - 253 / 360 = 0.297.
        const double end = 1 - (sweepDegrees + 10) / 360;
        sweep.setStops({{0, colors[2]}, {end, colors[2]}, {(1 + end) / 2, colors[1]}, {1, colors[0]}});
        painter.setPen(QPen(sweep, strokeWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, 90 * 16, qRound(-sweepDegrees * 16));
    }

    double size;
    double strokeWidth;
    double sweepDegrees;
    QColor colors[3];
};

class LoadingOverlayWidget : public QWidget {
public:
    LoadingOverlayWidget(Navigator* covered, const QString& text)
        : QWidget(covered->parentWidget()), m_covered(covered), m_focusBefore(window()->focusWidget())
    {
        takeBackdrop();
        // What lies below changes colour with the theme; it is taken again once it has.
        Theme::revision().listen(this, [this] { m_retake.once(0ms); });
        setAccessibleName(text);
        setAttribute(Qt::WA_NoMousePropagation);
        setGeometry(covered->geometry());
        covered->installEventFilter(this);
        // A toast stays visible above the layer; without one the layer, as the newest child, is on
        // top.
        stackUnder(window()->findChild<QWidget*>("toast"));
        show();
        setFocus();
        m_entry.animateTo(1, 350ms, QEasingCurve::OutBack);
    }

    void leave()
    {
        // The focus is returned only if the layer still holds it, so that a widget focused
        // meanwhile keeps it.
        if (hasFocus() && m_focusBefore && m_focusBefore->isVisible())
            m_focusBefore->setFocus();
        discard(this);
    }

protected:
    bool eventFilter(QObject* covered, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            setGeometry(static_cast<QWidget*>(covered)->geometry());
        return false;
    }

    // QWidget would ignore the key and so pass it on to the parent; the empty handler accepts it.
    // Reporting true below keeps Tab from moving the focus away.
    void keyPressEvent(QKeyEvent*) override {}
    bool focusNextPrevChild(bool) override { return true; }

    void paintEvent(QPaintEvent*) override
    {
        // The card is opaque: the inner edge of its shadow would show through a clear one.
        using palette::loadingOverlay::scrim, palette::loadingOverlay::fill;
        SmoothPainter painter(this);
        painter.drawImage(rect(), m_backdrop);
        painter.fillRect(rect(), scrim);

        const QRectF card = centeredIn(rect(), {148, 148});
        // OutBack overshoots: a value of 1.1 scales the card to 1.025, while the opacity must stop
        // at 1.
        painter.setOpacity(std::min(1.0, m_entry.value()));
        scaleAbout(painter, card.center(), std::lerp(0.75, 1.0, m_entry.value()));
        paintShadow(painter, card.translated(0, 4), 28, 20, colors::black.faded(0.25));
        fillRounded(painter, card, 28, fill);
        strokeRounded(painter, card, 28, colors::white.faded(0.12), 1.2);

        const QPointF center(card.center().x(), card.top() + 56);
        const QRect moving = card.toAlignedRect();
        RingPainter{76, 5.5, 243, {violet, blue, palette::loadingOverlay::cyan}}.paint(painter, center,
                                                                                       loopPhase(this, 2200ms, moving));
        RingPainter{52, 4, 162, {palette::loadingOverlay::pink, violet, blue}}.paint(painter, center,
                                                                                     -loopPhase(this, 1500ms, moving));
        QRadialGradient glow(center, 10);
        glow.setStops({{0.2, violet}, {1, QColor::fromRgba(violet)}});
        fillRounded(painter, centeredIn({center, center}, {20, 20}), 10, glow);
        paintText(painter, QRectF(card.left() + 8, center.y() + 52, card.width() - 16, 24), accessibleName(),
                  {13, colors::text, QFont::Medium, 0.5}, Qt::AlignHCenter);
    }

private:
    void takeBackdrop()
    {
        // Once the navigator is gone, the last backdrop stays.
        if (m_covered)
            m_backdrop = blurred(m_covered->grab().toImage(), 6);
        update();
    }

    QPointer<QWidget> m_covered;
    QImage m_backdrop;
    QPointer<QWidget> m_focusBefore;
    Tween m_entry{this};
    Timer m_retake{[this] { takeBackdrop(); }};
};

LoadingOverlayWidget* currentEntry()
{
    if (const Navigator* root = ToastUtil::navigatorKey())
        for (QObject* child : root->parent()->children())
            if (auto* layer = dynamic_cast<LoadingOverlayWidget*>(child); layer && !layer->isHidden())
                return layer;
    return nullptr;
}

} // namespace

LoadingOverlay::LoadingOverlay(const QString& text)
{
    show(text);
    m_layer = currentEntry();
}

LoadingOverlay::~LoadingOverlay()
{
    if (m_layer && m_layer == currentEntry())
        hide();
}

void LoadingOverlay::show(const QString& text)
{
    // Done first, so that the old layer can give its focus back and the new one records the widget
    // below rather than a layer about to go.
    hide();
    if (Navigator* root = ToastUtil::navigatorKey())
        new LoadingOverlayWidget(root, text);
}

void LoadingOverlay::hide()
{
    if (LoadingOverlayWidget* layer = currentEntry())
        layer->leave();
}

} // namespace ondrel
