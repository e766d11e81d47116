#pragma once

#include "core/common/json.h"
#include "features/mall/widgets/mall_item_card.h"

#include <QSizeF>

namespace ondrel {

/// How a decoration is shown at one place: a pendant on a sample avatar, a chat background, a bubble with its name,
/// or an avatar. Only an http `fileUrl` is fetched; anything else falls back to the bundled look, never to a file.
enum class DecorationLook { Pendant, Background, Bubble, Avatar };

struct PreviewSize {
    /// A pendant's and an avatar's width is their size.
    QSizeF size;
    double textSize = 0;
};

/// A decoration on sale as the tabs read it: the title, the price (0 unless it is a number) and the file.
struct DecorationRecord {
    static DecorationRecord of(const Json& record);

    QString title;
    double price = 0;
    QString fileUrl;
};

/// What one of the four decoration tabs is made of.
struct DecorationKind {
    /// `type` on the wire: 1 pendant, 2 chat background, 3 bubble, 4 custom avatar.
    int type;
    DecorationLook look;
    double aspectRatio;
    PreviewSize grid;
    /// None for the chat backgrounds, which have no carousel.
    std::optional<PreviewSize> carousel;
    int carouselGap = 0;
    QString description;
    PreviewSize sheet;
    QString emptyText;
    const char* failureLine;
};

const DecorationKind& pendantKind();
const DecorationKind& backgroundKind();
const DecorationKind& bubbleKind();
const DecorationKind& customAvatarKind();

/// The level's label: 0 "VIP", 1 "SVIP", any other "至尊".
QString levelLabel(int levelIndex);

/// Paints `record` in the middle of `area` as `look` wants it at `size`.
void paintDecoration(QPainter& painter, const QRectF& area, DecorationLook look, const DecorationRecord& record,
                     const PreviewSize& size, QWidget* host);
MallPreview decorationPreview(DecorationLook look, const Json& record, PreviewSize size);

/// A widget of `size` that paints `preview`.
QWidget* previewWidget(MallPreview preview, QSizeF size);
/// The same for a decoration, as large as its look takes: a pendant hangs 15 % beyond its avatar.
QWidget* decorationView(DecorationLook look, const Json& record, PreviewSize size);

} // namespace ondrel
