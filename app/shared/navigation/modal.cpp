/*
 * Lays a card over the pages below and keeps input and focus within it. `place` works out the
 * card's geometry from the options, and painting, the opening motion and the hit tests all read it
 * back from the content widget. The barrier and the card are painted apart, so that the motion can
 * fade one while it slides the other. `showModal` ties it together: it finds the outermost
 * navigator, translates the anchor to its coordinates and pushes the layer.
 */
#include "shared/navigation/modal.h"

#include "core/media/blur.h"
#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/navigation/router.h"
#include "shared/theme/palette.h"

#include <QKeyEvent>
#include <QPainterPath>
#include <QScopedValueRollback>

namespace ondrel {

namespace {

constexpr int margin = 8;
constexpr int shadowBlur = 24;
constexpr int widestSheet = 480;

/// After the anchor when it fits there (or before, if preferred and it fits), and inside the room in any case.
int beside(int anchorStart, int anchorEnd, int length, int room, bool preferBefore)
{
    // With an anchor from 100 to 120, a length of 200 and a room of 300, neither side fits; the
    // start of 120 is then pulled back to 92, so that the end keeps the margin. A length too great
    // for the room starts at the margin.
    const bool fitsAfter = anchorEnd + length <= room - margin;
    const bool fitsBefore = anchorStart - length >= margin;
    const int start = fitsBefore && (preferBefore || !fitsAfter) ? anchorStart - length : anchorEnd;
    return std::max(margin, std::min(start, room - margin - length));
}

class Modal : public Layer {
public:
    Modal(QWidget* content, ModalOptions options) : Layer(content), m_content(content), m_options(std::move(options))
    {
        content->setParent(this);
        // Keeps presses that the modal does not handle from reaching the navigator beneath it.
        setAttribute(Qt::WA_NoMousePropagation);
        // The backdrop is a picture in the old theme's colours, so it is dropped; the barrier
        // alone is painted from then on.
        Theme::revision().listen(this, [this] { m_backdrop = {}; });
    }

    bool isOpaque() const override { return false; }
    std::chrono::milliseconds duration() const override { return m_options.duration; }

    void setBackdrop(const QPixmap& below) override
    {
        if (m_options.blur > 0 && !below.isNull())
            m_backdrop = blurred(below.toImage(), m_options.blur);
    }

    Motion capture() override
    {
        // The picture is cut by the content's geometry, which may not be set yet for the current
        // size.
        place();
        // The 48 pixels on each side leave room for the shadow in the picture.
        const QRect area =
            m_content->geometry().adjusted(-2 * shadowBlur, -2 * shadowBlur, 2 * shadowBlur, 2 * shadowBlur);
        QPixmap card(area.size() * devicePixelRatio());
        card.setDevicePixelRatio(devicePixelRatio());
        card.fill(Qt::transparent);
        {
            // The motion paints the barrier itself, so the card's picture must be free of it; the
            // flag returns to its old value at the end of the block.
            const QScopedValueRollback onlyCard(m_paintsBarrier, false);
            const QRect visible = area & rect();
            // `DrawChildren` without the window background keeps the pixels around the card
            // transparent.
            render(&card, visible.topLeft() - area.topLeft(), visible, DrawChildren);
        }
        // Everything is captured by value, so the motion never reaches back into the modal while
        // it runs.
        return [card, area, room = rect(), options = m_options, backdrop = m_backdrop](QPainter& painter, double time) {
            // Fast at first, then slowing: half of the time gives a share of 0.875.
            const double share = 1 - std::pow(1 - time, 3);
            painter.setOpacity(share);
            paintBarrier(painter, room, backdrop, options.barrier);
            if (options.placement == Placement::BottomSheet || options.placement == Placement::EndDrawer) {
                const QPoint way =
                    options.placement == Placement::BottomSheet ? QPoint(0, area.height()) : QPoint(area.width(), 0);
                painter.setOpacity(1);
                // At a share of 0 the picture is shifted by its whole height or width, and at 1 it
                // lies in place. It slides at full opacity, while the barrier has already been
                // painted at `share`.
                painter.translate(way * (1 - share));
            } else {
                scaleAbout(painter, area.center(), std::lerp(options.growFrom, 1.0, share));
            }
            painter.drawPixmap(area.topLeft(), card);
        };
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            place();
        return Layer::event(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        SmoothPainter painter(this);
        if (m_paintsBarrier)
            paintBarrier(painter, rect(), m_backdrop, m_options.barrier);
        if (m_options.background == colors::none)
            return;
        using palette::modal::shadow;
        // A repaint that stays 8 pixels inside the content, as from a blinking cursor, does not
        // touch the visible shadow, so the shadow is left out.
        if (!m_content->geometry().adjusted(8, 8, -8, -8).contains(event->rect()))
            paintShadow(painter, card().translated(0, 6), m_options.radius, shadowBlur, shadow);
        fillRounded(painter, card(), m_options.radius, m_options.background);
        // In the dark theme a shadow alone does not lift the card off the dimmed page.
        using palette::modal::edge;
        strokeRounded(painter, card().adjusted(-1, -1, 1, 1), m_options.radius + 1, edge);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        m_dragFrom = event->pos().y();
        // A press on the card that its widgets leave unhandled also arrives here, so the place has
        // to be checked.
        if (!m_content->geometry().contains(event->pos()))
            dismiss();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A pull of more than 80 pixels down closes a sheet, counted from the press recorded
        // above.
        if (m_options.placement == Placement::BottomSheet && event->pos().y() - m_dragFrom > 80)
            dismiss();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            dismiss();
        else if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)
            focusNextPrevChild(event->key() == Qt::Key_Down);
    }

    /// The focus circles within the card.
    bool focusNextPrevChild(bool next) override
    {
        // Without a focus inside the modal the walk starts at the modal itself. The chain runs
        // through the whole window in a circle, so it ends back at the start, and the focus stays
        // put if nothing else can take it.
        QWidget* const start = isAncestorOf(focusWidget()) ? focusWidget() : this;
        const auto step = [next](QWidget* from) {
            return next ? from->nextInFocusChain() : from->previousInFocusChain();
        };
        for (QWidget* widget = step(start); widget != start; widget = step(widget)) {
            if (isAncestorOf(widget) && widget->isVisible() && widget->isEnabled() && !widget->focusProxy() &&
                (widget->focusPolicy() & Qt::TabFocus)) {
                // Tells Qt that the focus moved by keyboard, as its own Tab handling does, so that
                // styles can show it.
                window()->setAttribute(Qt::WA_KeyboardFocusChange);
                widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                break;
            }
        }
        // Also true when nothing was found, since false would let the Tab key go on to the parent
        // and out of the card.
        return true;
    }

private:
    static void paintBarrier(QPainter& painter, const QRect& room, const QImage& backdrop, ThemeColor barrier)
    {
        if (!backdrop.isNull())
            painter.drawImage(room, backdrop);
        painter.fillRect(room, barrier);
    }

    void dismiss()
    {
        // Guards the user's ways out: Escape, a press outside and the pull on a sheet. Closing
        // through `Navigator::close` elsewhere does not ask this option.
        if (m_options.dismissible)
            Navigator::close(this);
    }

    /// A sheet or drawer runs out of the window, so that only its inner corners are round.
    QRectF card() const
    {
        // With a radius of 16 the card is painted 32 pixels past the edge, which puts the outer
        // corners out of sight.
        const double beyond = 2 * m_options.radius;
        return QRectF(m_content->geometry())
            .adjusted(0, 0, m_options.placement == Placement::EndDrawer ? beyond : 0,
                      m_options.placement == Placement::BottomSheet ? beyond : 0);
    }

    QSize cardSize() const
    {
        const bool sheet = m_options.placement == Placement::BottomSheet;
        const QSize hint = m_content->sizeHint().expandedTo(m_content->minimumSize());
        // A width set in the options goes first, then 480 for a sheet, then the content's own. In
        // a window of 400 a sheet may fill all 400, while the others stop at 384.
        const int wanted = m_options.size.width() > 0 ? m_options.size.width() : sheet ? widestSheet : hint.width();
        const int cardWidth = std::min(wanted, width() - (sheet ? 0 : 2 * margin));
        if (m_options.placement == Placement::EndDrawer)
            return {cardWidth, height()};
        // The width has to be settled first, because wrapped content gets its height from it.
        const int natural = m_content->hasHeightForWidth() ? m_content->heightForWidth(cardWidth) : hint.height();
        const int cardHeight = m_options.size.height() > 0 ? m_options.size.height() : natural;
        return {cardWidth, std::min(cardHeight, height() - 2 * margin)};
    }

    QPoint cardPosition(QSize card) const
    {
        // A custom position replaces the placement's, but the size is still worked out by
        // `cardSize`.
        if (m_options.position)
            return m_options.position(size());
        const QSize free = size() - card;
        const QRect anchor = m_options.anchor;
        switch (m_options.placement) {
        case Placement::Center: return {free.width() / 2, free.height() / 2};
        case Placement::BottomSheet: return {free.width() / 2, free.height()};
        case Placement::EndDrawer: return {free.width(), 0};
        case Placement::Anchored:
            // The anchor's ends are swapped across, so the card lines up with its left edge, or
            // else with its right: in a room of 400, a card of 132 at an anchor from 340 to 380
            // starts at 248. Downwards the ends are in order, which puts the card below or above.
            return {beside(anchor.x() + anchor.width(), anchor.x(), card.width(), width(), false),
                    beside(anchor.y(), anchor.y() + anchor.height(), card.height(), height(), m_options.preferAbove)};
        }
        return {};
    }

    void place()
    {
        const QSize size = cardSize();
        m_content->setGeometry(QRect(cardPosition(size), size));
        if (m_options.background != colors::none && m_options.radius > 0) {
            QPainterPath outline;
            // `card()` reads the geometry set just above, so the order matters. A mask has no soft
            // edge; the larger radius cuts the content slightly inside the card's smooth corners.
            outline.addRoundedRect(card().translated(-m_content->pos()), m_options.radius + 2, m_options.radius + 2);
            m_content->setMask(outline.toFillPolygon().toPolygon());
        }
        update();
    }

    QWidget* m_content;
    ModalOptions m_options;
    QImage m_backdrop;
    bool m_paintsBarrier = true;
    int m_dragFrom = 0;
};

} // namespace

// The anchor is in the coordinates of the widget later passed to `showModal` as the context, which
// translates it.
ModalOptions popupOptions(const QRect& anchor, bool preferAbove)
{
    return {.placement = Placement::Anchored,
            .anchor = anchor,
            .preferAbove = preferAbove,
            .radius = 12,
            .background = colors::menu,
            .barrier = colors::none,
            .duration = 120ms};
}

Layer* modalLayer(QWidget* content, const ModalOptions& options)
{
    return new Modal(content, options);
}

Navigator* windowNavigator(QWidget* context)
{
    Navigator* outermost = nullptr;
    // Goes on to the top and keeps the last navigator met, so a modal opened in a nested pane
    // covers the outermost one.
    for (QWidget* widget = context; widget; widget = widget->parentWidget())
        if (auto* navigator = dynamic_cast<Navigator*>(widget))
            outermost = navigator;
    return outermost ? outermost : Router::instance().navigator();
}

// Not a coroutine itself: the layer is built and pushed during the call, so `options` need not
// outlive it.
Task<Payload> showModal(QWidget* context, QWidget* content, const ModalOptions& options)
{
    Navigator* root = windowNavigator(context);
    Q_ASSERT(root);
    ModalOptions placed = options;
    // With the context at (100, 50) in the navigator, an anchor at (10, 10) becomes (110, 60).
    // Without a context the anchor is taken to be in the navigator's coordinates.
    if (context)
        placed.anchor.translate(root->mapFromGlobal(context->mapToGlobal(QPoint())));
    Layer* layer = modalLayer(content, placed);
    // The layer is the receiver of both the connection and the timer, so neither fires if the
    // layer is gone first.
    if (context) {
        // Its callbacks may hold the context, so it takes no more input; it leaves once the destructors are done.
        QObject::connect(context, &QObject::destroyed, layer, [layer] {
            layer->setEnabled(false);
            QTimer::singleShot(0, layer, [layer] { Navigator::close(layer); });
        });
    }
    return root->push(layer);
}

} // namespace ondrel
