/*
 * Draws the announcements as rounded cards in a painted list, first from the cache and then from
 * the network. show() turns the records into numbered cards, and present() picks the grey
 * placeholders, the cards or the empty notice from m_loading and the list's contents. Row heights,
 * painting and the text parts all come from CardLayout, so a change to a card's geometry belongs
 * there. Pulling down runs the same fetch as opening the page, but not silently.
 */
#include "features/contacts/system_announcement_page.h"

#include "services/account/account_providers.h"
#include "services/contacts/system_announcements.h"
#include "shared/kit/app_refresh_indicator.h"
#include "shared/kit/layout.h"
#include "shared/kit/list_view.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/widgets/images/shimmer_widget.h"

#include <QJsonArray>

using namespace std::chrono_literals;

namespace ondrel {

namespace {

constexpr TextStyle timeStyle{11, colors::hint};
constexpr TextStyle textStyle = styles::body.in(colors::text.faded(0.8));
constexpr TextOptions textLines{.maxLines = 0, .lineHeight = 1.5};
constexpr int margin = 16;
constexpr int widestCard = 560;
constexpr int radius = 12;

// The index is the card's place in the list, counted from 0; it serves as its key and tells which
// card is last.
struct Card {
    int index = 0;
    Announcement announcement;
};

/// Where the pieces of one card lie in its row.
struct CardLayout {
    CardLayout(const Announcement& announcement, const QRect& row)
    {
        // The card keeps a margin on both sides and stops growing at widestCard, after which it is
        // centred. A row 400 wide gives a card of 368 at x 16; a row 800 wide gives one of 560 at
        // x 120, with 528 left for its text.
        const int width = std::min(row.width() - 2 * margin, widestCard);
        const int left = row.left() + (row.width() - width) / 2, inner = width - 2 * margin;
        title = TextBlock(announcement.title, styles::subtitle, inner);
        text = TextBlock(announcement.text, textStyle, inner, textLines);
        // One margin is the gap above the card, the other the padding inside it.
        int y = row.top() + margin + margin;
        titleAt = {left + margin, y};
        y += title.size().height();
        if (!announcement.time.isEmpty()) {
            timeArea = QRect(left + margin, y + 4, inner, lineHeight(timeStyle));
            // QRect::bottom() is the last row of pixels inside the rectangle, so the next free one
            // is one further down.
            y = timeArea.bottom() + 1;
        }
        if (!announcement.text.isEmpty()) {
            textAt = {left + margin, y + 10};
            y += 10 + text.size().height();
        }
        // Measures from the card's top edge to one padding below the last piece. With the row at 0
        // and only a title 20 high, y is 52 and the card is 52 high: 16 + 20 + 16.
        card = QRect(left, row.top() + margin, width, y + margin - row.top() - margin);
    }

    TextBlock title, text;
    QPoint titleAt, textAt;
    QRect timeArea, card;
};

} // namespace

class AnnouncementList : public ItemList<Card> {
public:
    AnnouncementList() : ItemList("系统公告列表") {}

protected:
    // The key names a position, not an announcement: after a refresh the first card has key 0
    // again, whatever it says.
    QString keyOf(const Card& card) const override { return QString::number(card.index); }

    int heightOf(const Card& card) const override
    {
        const bool isLast = card.index == items().size() - 1;
        // The viewport's rectangle starts at 0, so the card's bottom plus 1 is the height from the
        // row's top, gap above included. The card 52 high from the layout's example needs 68, or
        // 84 as the last one, which also gets a margin below.
        return CardLayout(card.announcement, viewport()->rect()).card.bottom() + 1 + (isLast ? margin : 0);
    }

    void paintItem(QPainter& painter, const Card& card, const RowState& state) override
    {
        const Announcement& announcement = card.announcement;
        // Laid out from the row's real area, so the pieces land where the row is now; the height
        // is right only while this width equals the viewport's.
        const CardLayout at(announcement, state.area);
        fillRounded(painter, at.card, radius, colors::card);
        strokeRounded(painter, at.card, radius, colors::divider);
        at.title.paint(painter, at.titleAt);
        if (!announcement.time.isEmpty())
            paintText(painter, at.timeArea, announcement.time, timeStyle);
        if (!announcement.text.isEmpty())
            at.text.paint(painter, at.textAt);
    }

    // Gives each painted text with its rectangle. It leaves out an empty time or text by the same
    // tests as paintItem(), and the two must stay in step.
    QList<PaintedPart> partsOf(const Card& card, const QRect& area) const override
    {
        const Announcement& announcement = card.announcement;
        const CardLayout at(announcement, area);
        QList<PaintedPart> parts{{announcement.title, QRect(at.titleAt, at.title.size())}};
        if (!announcement.time.isEmpty())
            parts.append({announcement.time, at.timeArea});
        if (!announcement.text.isEmpty())
            parts.append({announcement.text, QRect(at.textAt, at.text.size())});
        return parts;
    }
};

namespace {

/// Three cards of grey bars while the first answer is awaited.
QWidget* placeholderCards()
{
    Column cards{Padding{margin}, Spacing{12}};
    for (int index = 0; index < 3; ++index) {
        // The first bars are 160, 190 and 220 wide, so the three cards do not look identical.
        cards.add(
            new Surface({colors::card, radius, colors::divider},
                        Column{Padding{margin}, Spacing{10}, Row{new ShimmerWidget(160 + 30 * index, 16, 4), Stretch{}},
                               new ShimmerWidget(-1, 12, 4), Row{new ShimmerWidget(200, 12, 4), Stretch{}}}));
    }
    auto* view = new ScrollView(cards.add(Stretch{}));
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The placeholders take no input; they only stand in for the list.
    view->setEnabled(false);
    view->setAccessibleName("正在加载系统公告");
    return view;
}

} // namespace

SystemAnnouncementPage::SystemAnnouncementPage()
    : AppScaffold({.constrainOnDesktop = false}),
      m_list(new AnnouncementList),
      m_status(new StatusView(m_list)),
      m_placeholders(placeholderCards())
{
    setAppBar(new CustomAppBar("系统公告"));
    QWidget* body = Column{Expanded{m_status}, Expanded{m_placeholders}}.toWidget();
    setBody((new AppRefreshIndicator(m_list, body))->ballPulseHeader([this] {
        return fetchFromNetwork(false, currentUserId());
    }));
    present();
    loadFromCacheThenNetwork();
}

Task<> SystemAnnouncementPage::loadFromCacheThenNetwork()
{
    // After the first frame.
    co_await delay(0ms);
    const QString owner = currentUserId();
    // An empty cache counts like a missing one: loading goes on and the empty notice does not
    // appear before the network has answered.
    if (const auto kept = co_await SystemAnnouncements::cached(owner); kept && !kept->isEmpty()) {
        show(*kept);
        m_loading = false;
        present();
    }
    // With cards already shown the fetch leaves the loading state alone.
    co_await fetchFromNetwork(!m_list->items().isEmpty(), owner);
}

// The owner is taken by value, since a reference could dangle while the coroutine is suspended.
Task<> SystemAnnouncementPage::fetchFromNetwork(bool silent, QString owner)
{
    if (!silent) {
        m_loading = true;
        present();
    }
    try {
        const QJsonArray records = co_await SystemAnnouncements::fetch(owner);
        // Reached only when the fetch succeeded, so a failure leaves the earlier cards in the
        // list.
        show(records);
        m_loading = false;
        present();
    } catch (const std::exception&) {
        // The failure was toasted; what is on screen stays.
        m_loading = false;
        present();
    }
}

void SystemAnnouncementPage::show(const QJsonArray& records)
{
    QList<Card> cards;
    for (const QJsonValue& record : records)
        cards.append({int(cards.size()), Announcement::fromJson(record)});
    m_list->setItems(cards);
}

void SystemAnnouncementPage::present()
{
    const bool hasCards = !m_list->items().isEmpty();
    // Once there are cards, a refresh keeps them visible instead of going back to the
    // placeholders.
    m_placeholders->setVisible(m_loading && !hasCards);
    m_status->setVisible(!m_placeholders->isVisible());
    if (hasCards)
        m_status->showContent();
    else
        m_status->showEmpty("暂无系统公告", "campaign");
}

} // namespace ondrel
