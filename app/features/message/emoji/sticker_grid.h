#pragma once

#include "features/message/emoji/sticker_collection.h"
#include "features/message/emoji/tile_grid.h"

namespace ondrel {

/// The tile that adds a sticker, followed by the user's stickers. A long press previews one over the grid's parent.
class StickerGrid : public TileGrid {
public:
    explicit StickerGrid(std::function<void(Json)> onSticker);

    void loadIfEmpty();

protected:
    QString tileName(int tile) const override;
    void paintTile(QPainter& painter, int tile, const QRect& area) override;
    void tileTapped(int tile) override;
    void tileLongPressed(int tile) override;

private:
    Json stickerAt(int tile) const { return m_collection->stickers()->at(tile - 1); }
    void paintAddTile(QPainter& painter, const QRect& area);
    Task<> pickAndAdd();
    Task<> confirmAndRemove(Json sticker);

    std::function<void(Json)> m_onSticker;
    StickerCollection* m_collection = &StickerCollection::instance();
    bool m_hasLoaded = false;
};

} // namespace ondrel
