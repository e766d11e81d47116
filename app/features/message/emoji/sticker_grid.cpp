/*
 * Shows the sticker collection as tiles: tile 0 adds a sticker, and tile n stands for sticker n -
 * 1. Changes to the collection set the tile count or repaint the first tile, while scrolling near
 * the end asks it for the next page. A tap hands the sticker to the callback, and a long press
 * opens a preview whose buttons send it or ask before removing it.
 */
#include "features/message/emoji/sticker_grid.h"

#include "shared/kit/buttons.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/utils/image_picker_util.h"
#include "shared/widgets/images/ondrel_cached_image.h"
#include "shared/widgets/modal_util.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace ondrel {

namespace {

constexpr double tileRadius = 8;
// In pixels: with a scroll maximum of 1000, loading starts at 900.
constexpr int loadAhead = 100;

/// Dims `panel` and shows one sticker with its two actions. Either action, a click beside it or Esc closes it.
class StickerPreview : public QWidget {
public:
    StickerPreview(QWidget* panel, const QString& url, const Action& onSend, const Action& onRemove) : QWidget(panel)
    {
        const auto button = [this](const QString& label, const Action& action, ButtonKind kind, ThemeColor color) {
            // Closes before acting, so that the preview is dismissed by the time a removal asks
            // for confirmation.
            const auto closeAndAct = [this, action] {
                discard(this);
                action();
            };
            return sized(new Button(label, closeAndAct, {.kind = kind, .height = 30, .textSize = 13, .color = color}),
                         64, -1);
        };
        auto* card = new Surface(
            {colors::menu, 12},
            Column{Padding{12}, Spacing{12},
                   Centered{new OndrelCachedImage(
                       url, {.width = 120, .height = 120, .fit = ImageFit::Contain, .borderRadius = tileRadius})},
                   Row{button("发送", onSend, ButtonKind::Filled, colors::primary), Stretch{},
                       button("删除", onRemove, ButtonKind::Tonal, colors::danger)}});
        // Otherwise a click on the card would reach the preview's own press handler and close it.
        card->setAttribute(Qt::WA_NoMousePropagation);
        Column{Centered{sized(card, 160, -1)}}.attachTo(this);
        setGeometry(panel->rect());
        // The preview is no part of the panel's layout, so it follows the panel's size through
        // this filter.
        panel->installEventFilter(this);
        show();
        setFocus();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        fillRounded(painter, rect(), 12, colors::black.faded(0.5).get());
    }

    void mousePressEvent(QMouseEvent*) override { discard(this); }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Keys other than Esc are left unaccepted and pass on to the parent.
        event->setAccepted(event->key() == Qt::Key_Escape);
        if (event->isAccepted())
            discard(this);
    }
};

void paintProgressRing(QPainter& painter, const QRectF& area, double progress)
{
    const PainterSaver saver(painter);
    // Inset by half the pen's width of 2, so the stroke stays within the area.
    const QRectF ring = area.adjusted(1, 1, -1, -1);
    painter.setPen(QPen(colors::primary.faded(0.2).get(), 2));
    painter.drawEllipse(ring);
    painter.setPen(QPen(colors::primary.get(), 2, Qt::SolidLine, Qt::RoundCap));
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The arc
    // therefore starts at the top and runs clockwise by a negative span: a progress of 0.25 gives
    // -1440.
    painter.drawArc(ring, 90 * 16, -qRound(progress * 360 * 16));
}

} // namespace

StickerGrid::StickerGrid(std::function<void(Json)> onSticker) : TileGrid(5, 10), m_onSticker(std::move(onSticker))
{
    // One tile more than there are stickers, for the adding tile.
    m_collection->stickers().watch(this, [this](const QList<Json>& all) { setTileCount(int(all.size()) + 1); });
    m_collection->upload().listen(this, [this] { viewport()->update(tileArea(0)); });
    const auto loadNearEnd = [this] {
        if (verticalScrollBar()->value() >= verticalScrollBar()->maximum() - loadAhead)
            m_collection->load(false);
    };
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, loadNearEnd);
    // At the very end the value no longer changes, and a page that failed is still wanted.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, loadNearEnd);
}

void StickerGrid::loadIfEmpty()
{
    // The first call refreshes even a filled list, because the collection outlives the grid and
    // may hold stickers from earlier. Later calls load only when the list is empty, as it is after
    // an account reset.
    if (!std::exchange(m_hasLoaded, true) || m_collection->stickers()->isEmpty())
        m_collection->load(true);
}

QString StickerGrid::tileName(int tile) const
{
    return tile == 0 ? "添加表情" : stickerAt(tile)["name"].text("贴纸");
}

void StickerGrid::paintTile(QPainter& painter, int tile, const QRect& area)
{
    if (tile == 0)
        return paintAddTile(painter, area);
    fillRounded(painter, area.translated(0, 1), tileRadius, colors::black.faded(0.08).get());
    fillRounded(painter, area, tileRadius, colors::white.get());
    paintCachedImage(painter, area,
                     {stickerAt(tile).first("thumbUrl", "imageUrl").text(), ImageFit::Contain, tileRadius}, viewport());
    strokeRounded(painter, area, tileRadius, colors::divider);
}

void StickerGrid::paintAddTile(QPainter& painter, const QRect& area)
{
    fillRounded(painter, area, tileRadius, colors::primary.faded(0.06).get());
    strokeRounded(painter, area, tileRadius, colors::primary.faded(0.4), 1.5);
    const auto& upload = m_collection->upload().get();
    if (!upload)
        return paintIcon(painter, centeredIn(area, {28, 28}), "add", colors::primary);
    // Raised by 8 to make room for the status. In a tile of side 50 the ring spans 6 to 28 and the
    // text 30 to 46.
    const QRectF ring = centeredIn(area, {22, 22}).translated(0, -8);
    if (upload->progress > 0)
        paintProgressRing(painter, ring, upload->progress);
    else
        paintSpinner(painter, ring, loopPhase(viewport(), 1s, area), colors::primary);
    paintText(painter, QRectF(area.left(), ring.bottom() + 2, area.width(), 16), upload->status, {10, colors::primary},
              Qt::AlignHCenter);
}

void StickerGrid::tileTapped(int tile)
{
    if (tile > 0)
        m_onSticker(stickerAt(tile));
    else if (!m_collection->upload().get())
        pickAndAdd();
}

void StickerGrid::tileLongPressed(int tile)
{
    if (tile == 0)
        return;
    // Copied now, because the list may change while the preview is open and the tile number would
    // then mean another sticker.
    const Json sticker = stickerAt(tile);
    // The preview covers the grid's parent, so the grid must have one. It prefers the full image,
    // where the tiles prefer the thumbnail.
    new StickerPreview(
        parentWidget(), sticker.first("imageUrl", "thumbUrl").text(), [this, sticker] { m_onSticker(sticker); },
        [this, sticker] { confirmAndRemove(sticker); });
}

Task<> StickerGrid::pickAndAdd()
{
    const QStringList paths = co_await FilePicker::open(FilePicker::Kind::Image);
    if (!paths.isEmpty())
        m_collection->add(paths.first());
}

Task<> StickerGrid::confirmAndRemove(Json sticker)
{
    // Without an id the collection could not tell the server which sticker to remove, so the user
    // isn't asked at all.
    if (!sticker["id"].isPresent())
        co_return;
    if (co_await ModalUtil::showConfirmDialog(this, "删除表情", "确定要删除这个自定义表情吗？", "删除", true) == true)
        m_collection->remove(sticker);
}

} // namespace ondrel
