/*
 * Runs a mall tab for one kind of decoration: picking a level reloads the list, and a tap leads on
 * to buying. The constructor builds the switch, the optional carousel and the grid, then starts
 * `load()`, which fetches the records and hands them to `show()`. The grid's callbacks look
 * records up in `m_records` by index each time they paint or take a tap. `open()` is the common
 * end of a tap in the grid and of the carousel's buy button. The subclasses differ only in the
 * kind they pass.
 */
#include "features/mall/pages/tabs/decoration_tab.h"

#include "core/common/error.h"
#include "features/mall/pages/chat_background_preview_page.h"
#include "features/mall/pages/tabs/decoration_kinds.h"
#include "features/mall/widgets/mall_banner_swiper.h"
#include "features/mall/widgets/mall_item_grid.h"
#include "features/mall/widgets/mall_prices.h"
#include "features/mall/widgets/mall_purchase_bottom_sheet.h"
#include "features/mall/widgets/mall_sub_tab_switcher.h"
#include "services/api/decoration_api_service.h"
#include "shared/kit/paint.h"
#include "shared/kit/status_view.h"
#include "shared/kit/text.h"
#include "shared/navigation/navigator.h"
#include "shared/widgets/images/image_painter.h"

namespace ondrel {

namespace {

constexpr int carouselPages = 3;
constexpr TextStyle tileTitle{13, colors::text, QFont::Bold};
constexpr TextStyle tilePrice{12, colors::secondaryText};

/// A chat background's cell: the picture over the upper part, the name and the price below.
void paintBackgroundTile(QPainter& painter, const QRectF& cell, const DecorationRecord& record, QWidget* host,
                         bool hovered)
{
    // The texts take a fixed height, with 6 above the title and 2 between title and price. The
    // picture gets what is left, so the cell's aspect ratio decides how tall it is.
    const double texts = 6 + lineHeight(tileTitle) + 2 + lineHeight(tilePrice);
    const QRectF picture(cell.topLeft(), QSizeF(cell.width(), cell.height() - texts));
    // The card colour goes down first, so a record without a file still shows a plain tile. The
    // hover tint comes last, or the picture would cover it.
    if (isExposed(painter, picture)) {
        fillRounded(painter, picture, 12, colors::card.get());
        if (!record.fileUrl.isEmpty())
            paintCachedImage(painter, picture, {record.fileUrl, ImageFit::Cover, 12}, host);
        if (hovered)
            fillRounded(painter, picture, 12, colors::hover.get());
    }
    const QRectF title(cell.left(), picture.bottom() + 6, cell.width(), lineHeight(tileTitle));
    paintText(painter, title, record.title, tileTitle);
    paintText(painter, title.translated(0, title.height() + 2), mallPrices::withCents(record.price), tilePrice);
}

} // namespace

// The kind is kept by reference, so it has to outlive the tab.
DecorationTab::DecorationTab(const DecorationKind& kind)
    : m_kind(kind),
      m_switcher(new MallSubTabSwitcher(0, [this](int index) { selectLevel(index); })),
      m_grid(new MallItemGrid(kind.aspectRatio))
{
    // `m_swiper` stays null for a kind without a carousel. The checks on it elsewhere also protect
    // `carouselPage()`, which dereferences `m_kind.carousel` without testing it.
    if (m_kind.carousel)
        m_swiper = new MallBannerSwiper([](int) {});
    QWidget* content = Column{
        Spacing{12}, m_swiper ? LayoutItem(Row{Padding{16, 0, 16, 0}, Expanded{m_swiper}}) : LayoutItem(Gap{0}),
        Expanded{m_grid}}.toWidget();
    // Only the carousel and the grid sit inside the status view. The switch stays outside, so
    // another level can be chosen while one is loading or empty.
    m_status = new StatusView(content);
    Column{Padding{0, 8, 0, 0}, Spacing{12}, Row{Padding{16, 0, 16, 0}, Expanded{m_switcher}}, Expanded{m_status}}
        .attachTo(this);
    // Comes last because `load()` works on `m_status` and, through `show()`, on the grid and the
    // carousel.
    load();
}

void DecorationTab::selectLevel(int index)
{
    // Has to be set before `load()`, which reads it for the request and takes no parameter.
    m_levelIndex = index;
    m_switcher->setCurrentIndex(index);
    if (m_swiper)
        m_swiper->jumpToPage(0);
    load();
}

Task<> DecorationTab::load()
{
    // Waiting for the restart first makes this the load that counts, so a slow answer for the
    // level just left does not replace the records of the new one.
    co_await m_loads.restart();
    m_status->showLoading();
    QList<Json> records;
    try {
        // The switch counts levels from 0 and the request from 1, so index 0 asks for level 1.
        const Json page = co_await DecorationApiService::fetchDecorationPage(m_kind.type, m_levelIndex + 1);
        records = page["records"].items();
    } catch (const std::exception& error) {
        // The failure goes to the log only. `records` is still empty then, so the tab shows the
        // same empty text as for a level with nothing on sale.
        qDebug().noquote() << m_kind.failureLine + errorText(error);
    }
    show(records);
}

void DecorationTab::show(const QList<Json>& records)
{
    m_records = records;
    if (m_records.isEmpty())
        return m_status->showEmpty(m_kind.emptyText, "assets/images/default/data_empity.png", 120);
    m_status->showContent();
    if (m_swiper) {
        QList<QWidget*> pages;
        // `mid()` takes what there is, so two records give two pages and five give three.
        for (const Json& record : m_records.mid(0, carouselPages))
            pages.append(carouselPage(record));
        m_swiper->setPages(pages);
    }
    m_grid->setCells({.count = int(m_records.size()),
                      .paint =
                          [this](QPainter& painter, int index, const QRectF& area, QWidget* host, bool hovered) {
                              const DecorationRecord record = DecorationRecord::of(m_records[index]);
                              if (m_kind.look == DecorationLook::Background)
                                  return paintBackgroundTile(painter, area, record, host, hovered);
                              MallItemCard{record.title, record.price,
                                           decorationPreview(m_kind.look, m_records[index], m_kind.grid)}
                                  .paint(painter, area, host, hovered);
                          },
                      .parts =
                          [this](int index, const QRect& area) {
                              const DecorationRecord record = DecorationRecord::of(m_records[index]);
                              // The preview is left empty, as nothing is painted here.
                              return MallItemCard{record.title, record.price, {}}.parts(area);
                          },
                      .tapped = [this](int index) { open(m_records[index], m_grid); }});
}

QWidget* DecorationTab::carouselPage(const Json& record)
{
    auto* page = new QWidget;
    // The button captures its own copy of the record, so it buys what its page shows whatever
    // `m_records` holds by then.
    auto* buy = new Button("立即购买", [this, record, page] { open(record, page); }, {.height = 34, .textSize = 13});
    Column{Padding{16, m_kind.carouselGap, 16, 28}, Centered{decorationView(m_kind.look, record, *m_kind.carousel)},
           Stretch{},
           Row{Spacing{12},
               Expanded{Column{Spacing{2},
                               new Text(DecorationRecord::of(record).title, styles::subtitle.in(colors::white)),
                               new Text(m_kind.description, {12, colors::white.faded(0.7)})}},
               Aligned{buy, Qt::AlignBottom}}}
        .attachTo(page);
    return page;
}

void DecorationTab::open(const Json& record, QWidget* context)
{
    const QString level = levelLabel(m_levelIndex);
    // Backgrounds skip the purchase sheet and go to a full preview, which gets the level's label
    // along. Without a navigator around the tab the tap does nothing.
    if (m_kind.look == DecorationLook::Background) {
        if (Navigator* navigator = Navigator::of(this))
            navigator->push(pageLayer(new ChatBackgroundPreviewPage(record, level)));
        return;
    }
    // A pendant needs room beyond its avatar: a sheet size of 100 by 100 is shown in 115 by 115.
    // The preview itself still gets the plain size.
    const QSizeF shown = m_kind.look == DecorationLook::Pendant ? m_kind.sheet.size * 1.15 : m_kind.sheet.size;
    MallPurchaseBottomSheet::show(context, level, record, decorationPreview(m_kind.look, record, m_kind.sheet), shown);
}

AvatarPendantTab::AvatarPendantTab() : DecorationTab(pendantKind()) {}

ChatBackgroundTab::ChatBackgroundTab() : DecorationTab(backgroundKind()) {}

ChatBubbleTab::ChatBubbleTab() : DecorationTab(bubbleKind()) {}

CustomAvatarTab::CustomAvatarTab() : DecorationTab(customAvatarKind()) {}

} // namespace ondrel
