/*
 * Lays five tabs over a stack of scrolling card lists, filled with fixed sample rows. The tabs'
 * current index is the one shared state: a swipe over the content changes it just as the tabs do,
 * and a watcher turns the stack to the same page. Swipes are caught by an event filter on the
 * widgets inside the stack, so the pages have to be built before it is installed.
 */
#include "features/mall/pages/purchase_history_page.h"

#include "features/mall/services/sample_pictures.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/tabs.h"
#include "shared/kit/text.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/ondrel_cached_image.h"

#include <QMouseEvent>
#include <QStackedWidget>

namespace ondrel {

namespace {

// The order gives the stack's page indexes, with the number list first. `buildGoodsList` compares
// these texts, so a renamed title must be changed there too.
constexpr const char* titles[] = {"靓号广场", "头像挂件", "聊天背景", "聊天气泡", "个性头像"};
constexpr int tabCount = int(std::size(titles));
constexpr int rowsPerTab = 3;
/// A horizontal drag this long turns the tab.
constexpr int swipeDistance = 60;

QWidget* buildCard(const QString& picture, const QString& name, const QString& price)
{
    Row row{Padding{14, 12}, Spacing{12}};
    // Number cards pass no picture, and their text then starts at the left edge.
    if (!picture.isEmpty()) {
        // Without the network the picture's place stays an empty tile.
        const ImagePlaceholder tile = [](QPainter& painter, const QRect& area) {
            painter.setRenderHint(QPainter::Antialiasing);
            fillRounded(painter, area, 8, colors::field);
        };
        row.add(new OndrelCachedImage(
            picture, {.width = 48, .height = 48, .borderRadius = 8, .placeholder = tile, .errorWidget = tile}));
    }
    row.add(Expanded{
        Column{Spacing{4}, new Text(name, styles::subtitle), new Text("购买时间:  2025-11-19", styles::caption)}});
    row.add(new Text(price, {16, palette::purchaseHistoryPage::price}));
    return new Surface({colors::card, 12}, row);
}

QWidget* listOf(const QString& picture, const QString& name, const QString& price)
{
    Column rows{Padding{16, 12}, Spacing{10}};
    for (int index = 0; index < rowsPerTab; ++index)
        rows.add(buildCard(picture, name, price));
    rows.add(Stretch{});
    return new ScrollView(rows);
}

} // namespace

QStringList PurchaseHistoryPage::samplePictures()
{
    // `buildGoodsList` picks from this list by position, so the order must stay pendant,
    // background, bubble.
    return {samplePictureAddress("/mall/samples/pendant.png"), samplePictureAddress("/mall/samples/background.png"),
            samplePictureAddress("/mall/samples/bubble.png")};
}

PurchaseHistoryPage::PurchaseHistoryPage()
    : m_tabs(new Tabs(QStringList(std::begin(titles), std::end(titles)), Tabs::Look::Underline, 15, colors::text,
                      {.scrolls = true, .currentTextSize = 16})),
      m_pages(new QStackedWidget)
{
    setAppBar(new CustomAppBar("购买记录"));
    m_pages->addWidget(buildPremiumNumberList());
    for (int index = 1; index < tabCount; ++index)
        m_pages->addWidget(buildGoodsList(titles[index]));
    m_tabs->current.watch(this, [this](int index) { m_pages->setCurrentIndex(index); });
    // `findChildren` goes down through all levels, so a press is seen whichever label or picture
    // lies under it. Widgets added later would need the filter too.
    for (QWidget* page : m_pages->findChildren<QWidget*>())
        page->installEventFilter(this);
    setBody(Column{m_tabs, Expanded{m_pages}});
}

QWidget* PurchaseHistoryPage::buildPremiumNumberList()
{
    return listOf({}, "靓号:  609998", "¥268");
}

QWidget* PurchaseHistoryPage::buildGoodsList(const QString& title)
{
    const QStringList pictures = samplePictures();
    // Titles other than the two named here, "头像挂件" and "个性头像", share the pendant picture.
    const QString picture = title == u"聊天背景" ? pictures[1] : title == u"聊天气泡" ? pictures[2] : pictures[0];
    return listOf(picture, "繁花点点", "¥3");
}

bool PurchaseHistoryPage::eventFilter(QObject* watched, QEvent* event)
{
    // A swipe of the content turns to the neighbouring tab, by mouse as by touch.
    if (event->type() == QEvent::MouseButtonPress) {
        // Global positions, since press and release can reach different widgets with coordinates
        // of their own.
        m_pressAt = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease && m_pressAt) {
        // Taking the start point also empties it, so the same release, passed on to a filtered
        // parent, cannot turn a second tab.
        const QPoint moved =
            static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - *std::exchange(m_pressAt, {});
        // A move of (-80, 30) turns to the next tab, as 80 reaches 60 and is more than twice 30;
        // (-80, 50) is left to scrolling. The clamp stops at the first and last tab.
        if (std::abs(moved.x()) >= swipeDistance && std::abs(moved.x()) > 2 * std::abs(moved.y()))
            m_tabs->current.set(std::clamp(m_tabs->current.get() + (moved.x() < 0 ? 1 : -1), 0, tabCount - 1));
    }
    return AppScaffold::eventFilter(watched, event);
}

} // namespace ondrel
