/*
 * Holds the fixed settings of four decoration kinds and paints previews of their records.
 * `decorationPreview` reads a record once and binds it into a painting closure, which can be
 * called directly or wrapped by `previewWidget` in a widget of fixed size; either way
 * `paintDecoration` picks the drawing by look. The host widget is passed down through these calls
 * because the picture code needs to know where a picture is shown. Bubbles and avatars have a
 * substitute when the record has no web address.
 */
#include "features/mall/pages/tabs/decoration_kinds.h"

#include "features/mall/widgets/avatar_frame_widget.h"
#include "services/images/image_loader.h"
#include "services/images/image_url.h"
#include "shared/kit/paint.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/image_painter.h"
#include "shared/widgets/images/picture_tracker.h"

#include <QPainterPath>
#include <QPixmapCache>

namespace ondrel {

namespace {

/// A skin without the one-pixel border that holds its nine-patch markers, cut at its own size: cut after scaling, the
/// markers would bleed into its edges.
QPixmap bubbleSkin(const QPainter& painter, const QRectF& box, const QString& fileUrl, QWidget* host)
{
    static constexpr QSize largestSkin(1000, 1000);
    const auto picture = ImageLoader::instance().picture({fileUrl, {largestSkin}});
    // Painting straight on the host, the transform turns the box into host coordinates. On another
    // device, such as an offscreen pixmap, the box says nothing about its place on the host, so
    // the whole host is tracked.
    const bool onHost = painter.device() == host;
    PictureTracker::of(host).track(picture,
                                   onHost ? painter.worldTransform().mapRect(box).toAlignedRect() : host->rect());
    const QImage& image = picture->image();
    // A picture that has not arrived has no size, and one of 2 pixels or less has nothing left
    // inside its border. Both give a null pixmap, and the caller draws the plain bubble.
    if (image.width() <= 2 || image.height() <= 2)
        return {};
    // The image's cache key differs for different image data, so another picture gets its own
    // entry. An entry dropped by the cache is simply cut again.
    const QString key = QString("mall skin %1").arg(image.cacheKey());
    QPixmap inner;
    if (!QPixmapCache::find(key, &inner)) {
        // Takes one pixel off each side: a file of 142 by 72 leaves a skin of 140 by 70.
        inner = QPixmap::fromImage(image.copy(image.rect().adjusted(1, 1, -1, -1)));
        QPixmapCache::insert(key, inner);
    }
    return inner;
}

void paintBubble(QPainter& painter, const QRectF& area, const DecorationRecord& record, const PreviewSize& size,
                 QWidget* host)
{
    using namespace palette::decorationKinds;
    const QRectF box = centeredIn(area, size.size);
    bool skinned = false;
    if (isWebUrl(record.fileUrl)) {
        if (const QPixmap skin = bubbleSkin(painter, box, record.fileUrl, host); !skin.isNull()) {
            painter.drawPixmap(box, skin, skin.rect());
            skinned = true;
        }
    }
    if (!skinned) {
        // The outline runs clockwise from the top left, hence the negative sweeps, and `arcTo`
        // draws the straight edges between the arcs. The bottom left corner has radius 4 against
        // 16 for the others, which gives the bubble its pointed side.
        const double r = 16;
        const double small = 4;
        QPainterPath shape;
        shape.moveTo(box.left() + r, box.top());
        shape.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
        shape.arcTo(QRectF(box.right() - 2 * r, box.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
        shape.arcTo(QRectF(box.left(), box.bottom() - 2 * small, 2 * small, 2 * small), 270, -90);
        shape.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 180, -90);
        shape.closeSubpath();
        paintShadow(painter, box, r, 6, bubbleShadow.get());
        QLinearGradient fill(box.topLeft(), box.bottomRight());
        fill.setColorAt(0, bubbleFrom.get());
        fill.setColorAt(1, bubbleTo.get());
        const PainterSaver saver(painter);
        painter.setPen(QPen(colors::white.faded(0.35).get(), 1));
        painter.setBrush(fill);
        painter.drawPath(shape);
    }
    // The colour follows what was really painted, so the title is white on the gradient while a
    // skin is still on its way.
    const TextStyle style{size.textSize, skinned ? colors::skinnedBubbleText : colors::white, QFont::Bold};
    paintText(painter, box.adjusted(8, 0, -8, 0), record.title, style, Qt::AlignCenter);
}

} // namespace

DecorationRecord DecorationRecord::of(const Json& record)
{
    return {record["title"].text(), record["price"].number(), record["fileUrl"].text()};
}

const DecorationKind& pendantKind()
{
    // Built on the first call and shared by later ones, so the reference stays valid and does not
    // depend on the order in which other statics are set up.
    static const DecorationKind kind{
        1,  DecorationLook::Pendant,          0.74,       {{56, 56}},     {{{76, 76}}},
        16, "精美头像挂件，购买后立即生效。", {{84, 84}}, "暂无挂件装饰", "Error loading pendants: "};
    return kind;
}

const DecorationKind& backgroundKind()
{
    // The empty preview size matters: `paintDecoration` takes an empty size for this look as
    // filling the whole area.
    static const DecorationKind kind{2,
                                     DecorationLook::Background,
                                     0.55,
                                     {},
                                     std::nullopt,
                                     0,
                                     {},
                                     {{100, 140}},
                                     "暂无背景装饰",
                                     "Error loading backgrounds: "};
    return kind;
}

const DecorationKind& bubbleKind()
{
    // Each bubble size pairs a box with the text size for its title, such as 68 by 34 with 10 and
    // 140 by 70 with 18.
    static const DecorationKind kind{3,
                                     DecorationLook::Bubble,
                                     0.74,
                                     {{68, 34}, 10},
                                     {{{140, 70}, 18}},
                                     30,
                                     "精美聊天气泡，购买后立即生效。",
                                     {{140, 70}, 18},
                                     "暂无气泡装饰",
                                     "Error loading bubbles: "};
    return kind;
}

const DecorationKind& customAvatarKind()
{
    static const DecorationKind kind{
        4,  DecorationLook::Avatar,           0.74,       {{60, 60}},     {{{90, 90}}},
        20, "精美个性头像，购买后立即生效。", {{90, 90}}, "暂无个性头像", "Error loading avatars: "};
    return kind;
}

QString levelLabel(int levelIndex)
{
    // Any index other than 0 and 1 reads as "至尊".
    return levelIndex == 0 ? "VIP" : levelIndex == 1 ? "SVIP" : "至尊";
}

void paintDecoration(QPainter& painter, const QRectF& area, DecorationLook look, const DecorationRecord& record,
                     const PreviewSize& size, QWidget* host)
{
    switch (look) {
    case DecorationLook::Pendant: return paintPendantPreview(painter, area, record.fileUrl, size.size.width(), host);
    case DecorationLook::Bubble: return paintBubble(painter, area, record, size, host);
    case DecorationLook::Avatar: {
        const QRectF box = centeredIn(area, size.size);
        paintShadow(painter, box, 20, 8, palette::decorationKinds::avatarShadow.get());
        // A record without a web address shows the sample portrait, so the box does not stay bare.
        const QString source = isWebUrl(record.fileUrl) ? record.fileUrl : mallSamplePortrait();
        paintCachedImage(painter, box, {source, ImageFit::Cover, 20}, host);
        return;
    }
    case DecorationLook::Background: {
        const QRectF box = size.size.isEmpty() ? area : centeredIn(area, size.size);
        // An empty address leaves the area unpainted; this look has no sample picture.
        if (!record.fileUrl.isEmpty())
            paintCachedImage(painter, box, {record.fileUrl, ImageFit::Cover, 8}, host);
        return;
    }
    }
}

MallPreview decorationPreview(DecorationLook look, const Json& record, PreviewSize size)
{
    // The closure owns its parsed copy of the record, so it can outlive the JSON it was made from.
    return [look, record = DecorationRecord::of(record), size](QPainter& painter, const QRectF& area, QWidget* host) {
        paintDecoration(painter, area, look, record, size, host);
    };
}

namespace {

class PreviewView : public QWidget {
public:
    PreviewView(MallPreview preview, QSizeF size) : m_preview(std::move(preview))
    {
        // `toSize` rounds to whole pixels, so a width of 87.4 becomes 87.
        setFixedSize(size.toSize());
        // Clicks pass through to the widget underneath, so a preview does not block a tap on its
        // card.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        m_preview(painter, rect(), this);
    }

private:
    MallPreview m_preview;
};

} // namespace

QWidget* previewWidget(MallPreview preview, QSizeF size)
{
    return new PreviewView(std::move(preview), size);
}

QWidget* decorationView(DecorationLook look, const Json& record, PreviewSize size)
{
    // A pendant's widget is 15 per cent larger than its nominal size, while the preview is still
    // painted for the nominal width: 76 gets a widget of 87, which leaves room around it.
    const QSizeF shown = look == DecorationLook::Pendant ? size.size * 1.15 : size.size;
    return previewWidget(decorationPreview(look, record, size), shown);
}

} // namespace ondrel
