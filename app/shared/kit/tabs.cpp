/*
 * Lays out labels in one of two shapes: equal shares placed straight in the bar, or own widths on
 * `m_strip`, a child that is moved sideways under the bar. A null `m_strip` marks the first shape,
 * and scrolling code runs only in the second. A tap sets `current`; its listeners restyle the
 * labels, slide `m_marker` and scroll the tab into view. Painting then asks `cellAt` for the
 * marker's place between two tabs.
 */
#include "shared/kit/tabs.h"

#include "shared/kit/paint.h"
#include "shared/kit/text.h"
#include "shared/theme/palette.h"

#include <QMouseEvent>
#include <QWheelEvent>

namespace ondrel {

namespace {

/// A drag of the mouse longer than this moves the strip instead of tapping a label.
constexpr double dragStart = 8;

} // namespace

Tabs::Tabs(const QStringList& labels, Look look, double textSize, ThemeColor currentColor, Options options)
    : m_look(look), m_options(options), m_count(labels.size())
{
    const double currentSize = options.currentTextSize > 0 ? options.currentTextSize : textSize;
    Row row{Padding{options.scrolls ? 6 : 0, 0}};
    for (int index = 0; index < labels.size(); ++index) {
        auto* label = new Text(labels[index], {}, {.align = Qt::AlignHCenter});
        auto* tab = new Pressable(
            labels[index],
            [this, index] {
                // `current` goes first, so that whoever hears `tapped` already finds the new index
                // in it.
                current.set(index);
                tapped.publish(index);
            },
            Row{Padding{options.scrolls ? 10 : 8, 9}, label}, 10);
        if (options.scrolls) {
            tab->installEventFilter(this);
            row.add(tab);
        } else {
            // Ignoring the hint's width keeps a long label from claiming more than its share;
            // `cellAt` counts on equal cells here.
            tab->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            row.add(Expanded{tab});
        }
        m_labels.append({tab, label});
        current.watch(label, [label, index, textSize, currentSize, currentColor](int now) {
            label->setTextStyle(now == index ? TextStyle{currentSize, currentColor}.bold()
                                             : TextStyle{textSize, colors::secondaryText});
        });
    }
    if (options.scrolls) {
        m_strip = new QWidget(this);
        // `placeStrip` makes the strip at least as wide as the bar, and this takes up the slack so
        // that the labels keep their width.
        row.add(Stretch{});
        row.attachTo(m_strip);
        // A label that grows or shrinks with the current tab changes the strip's width.
        m_strip->installEventFilter(this);
    } else {
        row.attachTo(this);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    current.listen(this, [this](int index) {
        m_marker.animateTo(index, 220ms);
        reveal(index);
    });
}

QSize Tabs::sizeHint() const
{
    // The strip sits in no layout of the bar, so its hint has to be passed on by hand.
    return m_strip ? QSize(m_strip->sizeHint().width(), m_strip->sizeHint().height()) : QWidget::sizeHint();
}

QSize Tabs::minimumSizeHint() const
{
    return m_strip ? QSize(0, m_strip->sizeHint().height()) : QWidget::minimumSizeHint();
}

void Tabs::placeStrip()
{
    if (!m_strip)
        return;
    // A strip that wants 500 gets 500 in a bar of 300, and 300 if it wants only 200. Scrolling to
    // the old offset then clamps it to the new widths.
    m_strip->resize(std::max(m_strip->sizeHint().width(), width()), height());
    scrollTo(m_offset);
}

void Tabs::scrollTo(double offset)
{
    // A strip of 500 in a bar of 300 scrolls from 0 to 200. The inner `max` keeps the upper bound
    // from falling below the lower one, which `std::clamp` does not allow.
    m_offset = std::clamp(offset, 0.0, double(std::max(0, m_strip->width() - width())));
    m_strip->move(-qRound(m_offset), 0);
    update();
}

void Tabs::reveal(int index)
{
    // An index out of range yields a pair of null pointers, which ends the call below.
    const auto [tab, text] = m_labels.value(index);
    if (!m_strip || !tab)
        return;
    const QRect area = tab->geometry();
    // Scrolls no further than needed: in a bar of 300 at offset 0, a tab from 280 to 340 moves the
    // strip by 40. `QRect::right()` is the last pixel inside, hence the 1.
    if (area.left() < m_offset)
        scrollTo(area.left());
    else if (area.right() + 1 > m_offset + width())
        scrollTo(area.right() + 1 - width());
}

void Tabs::wheelEvent(QWheelEvent* event)
{
    // An ignored event goes on to the parent, so a page around the bar still scrolls when the
    // strip has nowhere to go.
    if (!m_strip || m_strip->width() <= width())
        return event->ignore();
    // Without a pixel delta, a usual wheel notch of 120 becomes 60 pixels. The larger axis wins
    // below, so a plain vertical wheel also moves the strip.
    const QPoint turn = event->pixelDelta().isNull() ? event->angleDelta() / 2 : event->pixelDelta();
    scrollTo(m_offset - (std::abs(turn.x()) > std::abs(turn.y()) ? turn.x() : turn.y()));
}

bool Tabs::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_strip) {
        if (event->type() == QEvent::LayoutRequest)
            placeStrip();
        return false;
    }
    // A drag that starts on a label moves the strip, and is no tap.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            // Global, because the label moves along with the strip under the pointer and its local
            // coordinates would shift with it.
            m_pressAt = press->globalPosition();
            m_pressOffset = m_offset;
            m_dragging = false;
        }
        return false;
    }
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (!m_pressAt || !move->buttons().testFlag(Qt::LeftButton))
            return false;
        const double moved = move->globalPosition().x() - m_pressAt->x();
        if (!m_dragging && std::abs(moved) > dragStart) {
            m_dragging = true;
            static_cast<Pressable*>(watched)->setDown(false);
        }
        // Counted from the offset at the press, not from the last move: pressed at 50 and pulled
        // 30 to the left, the strip stands at 80.
        if (m_dragging)
            scrollTo(m_pressOffset - moved);
        return m_dragging;
    }
    // Swallows the release only after a drag; otherwise the label receives it and can count it as
    // a tap.
    case QEvent::MouseButtonRelease: m_pressAt.reset(); return std::exchange(m_dragging, false);
    default: return false;
    }
}

void Tabs::setLabel(int index, const QString& label)
{
    const auto [tab, text] = m_labels.value(index);
    if (!tab)
        return;
    tab->setLabel(label);
    text->setText(label);
}

QRectF Tabs::cellAt(double position) const
{
    if (!m_strip) {
        const double share = double(width()) / double(m_count);
        return {share * position, 0, share, double(height())};
    }
    // Blends the cells on either side. At 1.25, between a tab at 60 of width 80 and one at 140 of
    // width 40, the cell starts at 80 and is 70 wide.
    const int before = std::clamp(int(std::floor(position)), 0, int(m_count) - 1);
    const int after = std::min(before + 1, int(m_count) - 1);
    const double between = std::clamp(position - before, 0.0, 1.0);
    const QRectF from = m_labels[before].first->geometry(), to = m_labels[after].first->geometry();
    const QRectF cell(from.left() + (to.left() - from.left()) * between, 0,
                      from.width() + (to.width() - from.width()) * between, height());
    // The geometries are the strip's, while the marker is painted on the bar itself; for the same
    // reason `scrollTo` repaints the bar.
    return cell.translated(m_strip->pos());
}

void Tabs::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF cell = cellAt(m_marker.value());
    if (m_look == Look::Segmented) {
        using palette::tabs::raised;
        fillRounded(painter, rect(), 12, colors::field);
        fillRounded(painter, cell.adjusted(3, 3, -3, -3), 9, raised);
    } else {
        const QRectF line(cell.center().x() - 12, height() - 3, 24, 3);
        // The accent goes before the asset, and the gradient also steps in when `paintAsset`
        // reports that it drew nothing.
        if (m_accent)
            fillRounded(painter, line, 2, QColor(*m_accent));
        else if (m_markerAsset.isEmpty() || !paintAsset(painter, line.adjusted(0, -1, 0, 1), m_markerAsset))
            fillRounded(painter, line, 2, accentGradient(line));
    }
}

} // namespace ondrel
