/*
 * Lays out square thumbnails in wrapping rows, paints them and turns clicks and keys into stream
 * events. The geometry comes from tileArea and closeArea alone, so painting, hit testing, the
 * height and the reported parts agree as long as they all go through these two. The add tile has
 * no entry in the list: it takes the index just past the last picture. The grid changes nothing by
 * itself on a tap; its owner reacts to the event and calls setPictures or setAddable.
 */
#include "features/profile/complaints/evidence_grid.h"

#include "shared/kit/paint.h"
#include "shared/widgets/images/image_painter.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ondrel {

namespace {

constexpr int gap = 10;
constexpr double radius = 8;
constexpr int closeSize = 18;
/// How far a close mark reaches beyond its tile.
constexpr int overhang = 6;

} // namespace

EvidenceGrid::EvidenceGrid(Options options) : m_options(options)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName("图片证据");
    // The height follows from the width, since a narrower grid wraps into more rows. The policy
    // flag is needed for layouts to ask heightForWidth.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void EvidenceGrid::setPictures(QList<complaints::Evidence> pictures)
{
    m_pictures = std::move(pictures);
    changed();
}

void EvidenceGrid::setAddable(bool addable)
{
    m_addable = addable;
    changed();
}

// The number of tiles may have changed the height, so the layout has to be told as well as the
// painting.
void EvidenceGrid::changed()
{
    updateGeometry();
    update();
}

// The last tile in a row needs no gap after it, hence the added gap, while the close mark's
// overhang is kept free on the right. With tiles of 76 and a width of 350, the step is 86 and (350
// - 6 + 10) / 86 gives 4 per row; index 5 then lands at x 86, y 92. A width too small for one tile
// still gives one per row, which avoids a division by zero.
QRect EvidenceGrid::tileArea(int index, int width) const
{
    const int step = m_options.tileSize + gap;
    const int perRow = std::max(1, (width - overhang + gap) / step);
    return {index % perRow * step, overhang + index / perRow * step, m_options.tileSize, m_options.tileSize};
}

// Sits over the tile's top right corner, 6 pixels out on both sides. For a first tile of 76 it
// starts at x 76 + 6 - 18 = 64, y 0. The overhang is less than the gap, so the mark never reaches
// a neighbouring tile.
QRect EvidenceGrid::closeArea(int index) const
{
    const QRect tile = tileArea(index, width());
    return {tile.right() + 1 + overhang - closeSize, tile.top() - overhang, closeSize, closeSize};
}

int EvidenceGrid::heightForWidth(int width) const
{
    // An empty grid takes no room at all. QRect::bottom is the last row of pixels inside, hence
    // the + 1.
    return tileCount() == 0 ? 0 : tileArea(tileCount() - 1, width).bottom() + 1;
}

QSize EvidenceGrid::sizeHint() const
{
    const int width = 4 * (m_options.tileSize + gap);
    return {width, heightForWidth(width)};
}

void EvidenceGrid::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    for (int index = 0; index < m_pictures.size(); ++index) {
        const QRect tile = tileArea(index, width());
        const QString& thumb = m_pictures[index].thumb;
        if (thumb.isEmpty()) {
            fillRounded(painter, tile, radius, colors::field);
            paintIcon(painter, centeredIn(tile, {28, 28}), "image", colors::hint);
        } else if (paintCachedImage(painter, tile, {.source = thumb, .borderRadius = radius}, this) ==
                   ImageState::Loading) {
            paintImageLoading(painter, tile, radius, this);
        }
        if (m_options.removable) {
            const QRect close = closeArea(index);
            fillRounded(painter, close, closeSize, colors::black.faded(0.55));
            paintIcon(painter, centeredIn(close, {12, 12}), "close", colors::white);
        }
    }
    if (m_addable) {
        const QRect tile = tileArea(int(m_pictures.size()), width());
        fillRounded(painter, tile, radius, colors::field);
        strokeRounded(painter, tile, radius, hasFocus() ? colors::primary : colors::outline);
        paintIcon(painter, centeredIn(tile, {30, 30}), "add", colors::hint);
    }
}

void EvidenceGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint place = event->position().toPoint();
    for (int index = 0; index < m_pictures.size(); ++index) {
        // The mark overlaps its own tile, so it is tested first; otherwise a tap on the shared
        // part would open the picture instead of removing it.
        if (m_options.removable && closeArea(index).contains(place))
            return removeTapped.publish(index);
        if (tileArea(index, width()).contains(place))
            return pictureTapped.publish(index);
    }
    if (m_addable && tileArea(int(m_pictures.size()), width()).contains(place))
        addTapped.publish();
}

void EvidenceGrid::keyPressEvent(QKeyEvent* event)
{
    if (m_addable && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space))
        return addTapped.publish();
    // Keys not used here go on to the base class, which lets a parent handle them.
    QWidget::keyPressEvent(event);
}

QList<PaintedPart> EvidenceGrid::paintedParts() const
{
    QList<PaintedPart> parts;
    for (int index = 0; index < m_pictures.size(); ++index) {
        const QString number = QString::number(index + 1);
        parts.append({"图片证据" + number, tileArea(index, width())});
        if (m_options.removable)
            parts.append({"删除图片" + number, closeArea(index)});
    }
    if (m_addable)
        parts.append({"添加图片", tileArea(int(m_pictures.size()), width())});
    return parts;
}

} // namespace ondrel
