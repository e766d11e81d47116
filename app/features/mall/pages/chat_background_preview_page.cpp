#include "features/mall/pages/chat_background_preview_page.h"

#include "features/mall/pages/tabs/decoration_kinds.h"
#include "features/mall/widgets/avatar_frame_widget.h"
#include "features/mall/widgets/mall_prices.h"
#include "features/mall/widgets/mall_purchase_bottom_sheet.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/image_painter.h"

namespace ondrel {

namespace {

/// The background, cropped to cover; a broken picture on the page's colour when it cannot be shown.
class Backdrop : public QWidget {
public:
    explicit Backdrop(QString fileUrl) : m_fileUrl(std::move(fileUrl)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        const ImageState state =
            m_fileUrl.isEmpty() ? ImageState::Failed : paintCachedImage(painter, rect(), {m_fileUrl}, this);
        if (state == ImageState::Shown)
            return;
        painter.fillRect(rect(), colors::page.get());
        if (state == ImageState::Failed)
            paintIcon(painter, centeredIn(rect(), {64, 64}), "broken_image", colors::hint);
    }

private:
    QString m_fileUrl;
};

QWidget* sampleMessage()
{
    auto* bubble = new Surface({colors::ownBubble, 12},
                               Row{Padding{14, 10}, new Text("哈哈哈哈哈哈", {15, colors::ownBubbleText})});
    auto* avatar = previewWidget(
        [](QPainter& painter, const QRectF& area, QWidget* host) {
            paintCachedImage(painter, area, {mallSamplePortrait(), ImageFit::Cover, 20}, host);
        },
        {40, 40});
    return Row{Spacing{10}, Stretch{}, Aligned{bubble, Qt::AlignTop}, Aligned{avatar, Qt::AlignTop}}.toWidget();
}

} // namespace

ChatBackgroundPreviewPage::ChatBackgroundPreviewPage(Json decoration, QString levelLabel)
    : AppScaffold({.constrainOnDesktop = false}),
      m_decoration(std::move(decoration)),
      m_levelLabel(std::move(levelLabel))
{
    using namespace palette::chatBackgroundPreviewPage;
    const DecorationRecord record = DecorationRecord::of(m_decoration);
    auto* back = new IconButton("arrow_back_ios_new", "返回", [this] { ResponsiveUtil::pop(this); }, 22, barText);
    auto* title = new Text(m_levelLabel, styles::subtitle.in(barText), {1, Qt::AlignHCenter});
    auto* buy =
        sized(new Button("购买",
                         [this, record] {
                             MallPurchaseBottomSheet::show(
                                 this, m_levelLabel, m_decoration,
                                 decorationPreview(DecorationLook::Background, m_decoration, {{100, 140}}), {100, 140});
                         }),
              120, 44);
    auto* panel =
        new Surface({colors::card, 20}, Row{Padding{20, 16, 20, 20}, Spacing{12},
                                            Expanded{Column{Spacing{4}, new Text(record.title, styles::subtitle),
                                                            new Text(mallPrices::withCents(record.price),
                                                                     {15, palette::mallItemCard::price, QFont::Bold})}},
                                            buy});
    auto* backdrop = new Backdrop(record.fileUrl);
    Column{
        Padding{0}, Row{Padding{16, 10, 16, 0}, back, Expanded{title}, sized(new QWidget, back->sizeHint().width(), 1)},
        Gap{24},    Row{Padding{16, 0, 16, 0}, Expanded{sampleMessage()}},
        Stretch{},  panel}
        .attachTo(backdrop);
    setBody(backdrop);
}

} // namespace ondrel
