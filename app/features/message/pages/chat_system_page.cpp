/*
 * Shows the stored system notices as painted cards, each opening its full content. Messages arrive
 * through a stream provider; every update is turned into cards, handed to the list and then
 * reduced to one of four states for the status view. The list has no widgets per card: measuring,
 * painting and hit testing each compute the same layout from the notice and its row. That shared
 * layout is what keeps them in agreement, so a change to the card's shape belongs there.
 */
#include "features/message/pages/chat_system_page.h"

#include "core/common/session_id_util.h"
#include "features/message/pages/system_notice.h"
#include "services/message/message_providers.h"
#include "services/message/read_marker.h"
#include "shared/kit/list_status.h"
#include "shared/kit/list_view.h"
#include "shared/kit/paint.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/router.h"
#include "shared/widgets/images/image_painter.h"

namespace ondrel {

namespace {

constexpr TextStyle timeStyle{11, colors::hint};
constexpr TextStyle textStyle = styles::body.in(colors::text.faded(0.72));
constexpr TextStyle linkStyle{13, colors::primary};
constexpr char detailsLabel[] = "查看详情";
constexpr int margin = 16;
constexpr int widestCard = 560;

/// Where the pieces of one notice lie in its row.
struct CardLayout {
    // Stacks the pieces from the top of the row. A row 400 wide gives a card of 368 at 16 and text
    // 336 wide; a row 1000 wide gives the widest card, 560, centred at 220. The texts are broken
    // at the inner width first, since their heights decide where everything below them lies.
    CardLayout(const NoticeCard& notice, const QRect& row)
    {
        const int width = std::min(row.width() - 2 * margin, widestCard);
        const int left = row.left() + (row.width() - width) / 2, inner = width - 2 * margin;
        int y = row.top();
        // Moves y down by the gap and the height and returns the strip just passed, so the calls
        // must stay in visual order.
        const auto next = [&](int gap, int height) {
            y += gap + height;
            return QRect(left + margin, y - height, inner, height);
        };
        titleLines = TextBlock(notice.title, styles::subtitle, inner);
        textLines = TextBlock(notice.text, textStyle, inner, {.maxLines = 0, .lineHeight = 1.5});

        time = next(margin, lineHeight(timeStyle));
        // The gap covers two things: 8 between the time and the card, and the card's own top
        // padding, which the card rectangle takes back below.
        title = next(8 + margin, titleLines.size().height());
        // Without a cover the rectangle stays empty and y does not move, so no hole is left in the
        // card.
        if (!notice.coverUrl.isEmpty())
            cover = next(10, 180);
        text = next(10, textLines.size().height());
        rule = next(12, 1);
        link = next(8, lineHeight(linkStyle) + 4);
        // Comes last because it needs the final y; the 10 is the padding below the link.
        card = QRect(left, title.top() - margin, width, y + 10 - title.top() + margin);
    }

    TextBlock titleLines, textLines;
    QRect time, card, title, cover, text, rule, link;
};

class NoticeList : public ItemList<NoticeCard> {
public:
    NoticeList() : ItemList("通知列表") {}

protected:
    QString keyOf(const NoticeCard& notice) const override { return notice.id; }

    int heightOf(const NoticeCard& notice) const override
    {
        const bool isLast = notice.id == items().last().id;
        // The viewport serves for its width and its top of 0, so the card's bottom edge gives the
        // height. QRect::bottom() is the last row inside, hence the 1: a card with top 35 and
        // height 200 has bottom 234 and needs 235. The last card also gets space below it.
        return CardLayout(notice, viewport()->rect()).card.bottom() + 1 + (isLast ? margin : 0);
    }

    void paintItem(QPainter& painter, const NoticeCard& notice, const RowState& state) override
    {
        const CardLayout at(notice, state.area);
        paintText(painter, at.time, formatNoticeTime(notice.timestamp), timeStyle, Qt::AlignHCenter);
        fillRounded(painter, at.card, 12, colors::card);
        if (state.pressed)
            fillRounded(painter, at.card, 12, colors::hover);
        strokeRounded(painter, at.card, 12,
                      state.hovered || state.focused ? colors::primary.faded(0.5) : colors::divider);
        at.titleLines.paint(painter, at.title.topLeft());
        // The placeholder is painted only while the cover is loading.
        if (!notice.coverUrl.isEmpty() && paintCachedImage(painter, at.cover, {notice.coverUrl, ImageFit::Cover, 8},
                                                           viewport()) == ImageState::Loading)
            fillRounded(painter, at.cover, 8, colors::field);
        at.textLines.paint(painter, at.text.topLeft());
        painter.fillRect(at.rule, colors::divider);
        paintText(painter, at.link, detailsLabel, linkStyle);
        paintIcon(painter, centeredIn(at.link.adjusted(at.link.width() - 12, 0, 0, 0), {18, 18}), "chevron_right",
                  colors::hint);
    }

    QList<PaintedPart> partsOf(const NoticeCard& notice, const QRect& area) const override
    {
        const CardLayout at(notice, area);
        return {{notice.title, at.title},
                {formatNoticeTime(notice.timestamp), at.time},
                {notice.text, at.text},
                {detailsLabel, at.link}};
    }

    void tapped(const NoticeCard& notice, QPoint place) override
    {
        const int row = rowAt(place);
        // Within a row, only the card itself reacts; the time above it and the margins beside it
        // do not. A place that belongs to no row still opens the notice.
        if (row < 0 || CardLayout(notice, rowArea(row)).card.contains(place))
            routerProvider().push(Path("/chat_system_content").with("id", notice.id).with("title", notice.title));
    }
};

// Sets the items before choosing the state, so the list is already filled when showContent()
// reveals it.
void present(const AsyncValue<QList<MessageEntity>>& messages, NoticeList* list, StatusView* status)
{
    QList<NoticeCard> notices;
    std::ranges::transform(messages.get(), std::back_inserter(notices), NoticeCard::from);
    list->setItems(notices);
    switch (statusOf({messages.isLoading, !notices.isEmpty(), messages.error})) {
    case ListStatus::Loading: return status->showLoading();
    case ListStatus::Empty: return status->showEmpty("暂无系统通知", "notifications_none");
    case ListStatus::Error: return status->showEmpty("加载失败: " + messages.error, "error_outline");
    case ListStatus::Content: return status->showContent();
    }
}

} // namespace

ChatSystemPage::ChatSystemPage() : AppScaffold({.constrainOnDesktop = false})
{
    auto* list = new NoticeList;
    auto* status = new StatusView(list);
    setAppBar(new CustomAppBar("系统通知", colors::page));
    setBody(status);
    auto* messages = new MessagesStreamProvider(SessionIdUtil::systemNotification, this);
    // Captures the list and the status view by value, as the callback runs again for later
    // updates, after the constructor has returned.
    messages->watch(this, [=] { present(messages->get(), list, status); });
    // Marks the notices read on opening, without waiting for the messages to load.
    markSystemNoticesRead(currentUserId());
}

} // namespace ondrel
