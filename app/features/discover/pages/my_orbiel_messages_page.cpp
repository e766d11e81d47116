/*
 * Shows the notices about the user's moments as painted cards in a paged list and opens the moment
 * a card belongs to. The page hands PagedList two callbacks: fetch() turns one page of the
 * server's answer into notices, and the hasMore test reads the m_more and m_total that fetch()
 * left behind. NoticeList measures, paints and describes its rows through CardLayout, built anew
 * from the notice and the row each time, so that height, picture and listed parts agree. A tap
 * goes from the list through onOpen to open(), which pushes the detail page.
 */
#include "features/discover/pages/my_orbiel_messages_page.h"

#include "core/common/error.h"
#include "features/discover/pages/moment_detail_page.h"
#include "features/discover/pages/page_bar.h"
#include "features/discover/widgets/moment_tile.h"
#include "services/api/moments_api_service.h"
#include "services/moments/orbiel_badge.h"
#include "shared/kit/paged_list.h"
#include "shared/kit/paint.h"
#include "shared/kit/text.h"
#include "shared/navigation/navigator.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/image_painter.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

constexpr int margin = 16;
constexpr int gap = 16;
constexpr int padding = 12;
constexpr int widestCard = 720;
constexpr int avatarSize = 44;
constexpr int previewSize = 54;
constexpr TextStyle nameStyle{15, colors::text, QFont::Bold};
constexpr TextStyle timeStyle{12, colors::secondaryText};
constexpr TextStyle actionStyle{13};
constexpr TextStyle contentStyle{14};
constexpr TextStyle previewStyle{10, colors::secondaryText};

bool isWebAddress(const QString& address)
{
    return address.startsWith(u"http://") || address.startsWith(u"https://");
}

/// All of a comment, but not a megabyte of it: each card is measured often.
constexpr qsizetype longestContent = 1000;

/// Where the pieces of one card lie in its row.
struct CardLayout {
    // Computes all the places once from the row's width. A row 400 wide gives a card of 368 with
    // 16 on either side; a row 1000 wide stops at 720 and is centred with 140 on either side.
    CardLayout(const MomentNotice& notice, const QRect& row)
    {
        const int width = std::min(row.width() - 2 * margin, widestCard);
        const int left = row.left() + (row.width() - width) / 2;
        const int top = row.top() + gap / 2;
        avatar = QRect(left + padding, top + padding, avatarSize, avatarSize);
        preview = QRect(left + width - padding - previewSize, top + padding, previewSize, previewSize);
        // QRect::right() is the last pixel inside, hence the + 1 before the gap of 10. The left
        // side of the preview needs no such correction.
        const int textLeft = avatar.right() + 1 + 10, textRight = preview.left() - 10;
        const int timeWidth = textWidth(notice.time, timeStyle) + 1;
        time = QRect(textRight - timeWidth, top + padding, timeWidth, lineHeight(nameStyle));
        // The name gets what the time leaves over. A long time text on a narrow card could make
        // that negative, so it stops at 0.
        name = QRect(textLeft, top + padding, std::max(0, time.left() - 8 - textLeft), lineHeight(nameStyle));
        action = QRect(textLeft, name.bottom() + 5, textRight - textLeft, lineHeight(actionStyle));
        int bottom = action.bottom() + 1;
        // Without content, contentAt and the text block stay empty, so paintItem() and partsOf()
        // test the same condition before they use them.
        if (!notice.content.isEmpty()) {
            content = TextBlock(cutText(notice.content, longestContent), contentStyle, textRight - textLeft, wrapped);
            contentAt = {textLeft, bottom + 5};
            bottom = contentAt.y() + content.size().height();
        }
        // The tallest of text, avatar and preview decides. With little text the preview wins: 12
        // above, 54 for itself and 12 below make a card 78 high.
        bottom = std::max({bottom, avatar.bottom() + 1, preview.bottom() + 1}) + padding;
        card = QRect(left, top, width, bottom - top);
    }

    QRect avatar, preview, name, time, action, card;
    TextBlock content;
    QPoint contentAt;
};

} // namespace

/// The notices as painted cards: the operator's avatar, name and time, what was done, the comment, and the moment's
/// picture or the start of its text.
class NoticeList : public ItemList<MomentNotice> {
public:
    NoticeList() : ItemList("通知消息列表") {}

    std::function<void(const MomentNotice&)> onOpen;

protected:
    QString keyOf(const MomentNotice& notice) const override { return notice.id; }

    int heightOf(const MomentNotice& notice) const override
    {
        // Only the height is taken, so where the viewport lies does not matter, but its width must
        // equal that of the area painted later, or the content would wrap into another number of
        // lines than was measured. The gap is added once here, and CardLayout puts half of it
        // above the card, which leaves 16 between neighbours.
        return CardLayout(notice, viewport()->rect()).card.height() + gap;
    }

    void paintItem(QPainter& painter, const MomentNotice& notice, const RowState& state) override
    {
        const CardLayout at(notice, state.area);
        fillRounded(painter, at.card, 12, colors::card);
        // The highlight appears only where a tap leads somewhere: open() ignores a notice without
        // a moment id.
        if (!notice.postItemId.isEmpty() && (state.hovered || state.pressed))
            fillRounded(painter, at.card, 12, state.pressed ? colors::pressed : colors::hover);
        paintAvatar(painter, at.avatar, notice.avatar);
        paintText(painter, at.name, notice.username, nameStyle);
        paintText(painter, at.time, notice.time, timeStyle);
        // Only a like is red, with its heart.
        if (notice.noticeType != MomentNotice::Like) {
            paintText(painter, at.action, notice.actionText, actionStyle.in(palette::momentNotices::action));
        } else {
            // The heart sits in a square as high as the action's line, drawn one pixel smaller on
            // each side; the text moves right by that square and 4 more.
            const QRect heart(at.action.left(), at.action.top(), at.action.height(), at.action.height());
            paintIcon(painter, heart.adjusted(1, 1, -1, -1), "assets/images/discover/liked.svg",
                      palette::momentNotices::like);
            paintText(painter, at.action.adjusted(heart.width() + 4, 0, 0, 0), notice.actionText,
                      actionStyle.in(palette::momentNotices::like));
        }
        if (!notice.content.isEmpty())
            at.content.paint(painter, at.contentAt);
        paintPreview(painter, at.preview, notice);
    }

    QList<PaintedPart> partsOf(const MomentNotice& notice, const QRect& area) const override
    {
        const CardLayout at(notice, area);
        QList<PaintedPart> parts{{notice.username, at.name}, {notice.time, at.time}, {notice.actionText, at.action}};
        // The whole content is listed here, while the card paints it cut to longestContent.
        if (!notice.content.isEmpty())
            parts.append({notice.content, QRect(at.contentAt, at.content.size())});
        // A preview that is a picture has no text to list; one drawn from previewText() does.
        if (!isWebAddress(notice.thumbnail))
            parts.append({previewText(notice), at.preview});
        return parts;
    }

    void tapped(const MomentNotice& notice, QPoint) override
    {
        if (onOpen)
            onOpen(notice);
    }

private:
    static QString previewText(const MomentNotice& notice)
    {
        return notice.posterText.isEmpty() ? "动态" : notice.posterText;
    }

    void paintAvatar(QPainter& painter, const QRect& area, const QString& address)
    {
        // Any state but Failed ends it here, so the person icon stands in only for an address that
        // is not on the web or a picture that failed, not for one still on its way.
        if (isWebAddress(address) &&
            paintImage(painter, area, {.source = address, .borderRadius = 8}, viewport()) != ImageState::Failed)
            return;
        fillRounded(painter, area, 8, colors::field);
        paintIcon(painter, area.adjusted(10, 10, -10, -10), "person", colors::hint);
    }

    void paintPreview(QPainter& painter, const QRect& area, const MomentNotice& notice)
    {
        // The same rule as for the avatar: the moment's text, or "动态" when it has none, is painted
        // only if there is no web picture or it failed.
        if (isWebAddress(notice.thumbnail) && paintImage(painter, area, {.source = notice.thumbnail, .borderRadius = 8},
                                                         viewport()) != ImageState::Failed)
            return;
        fillRounded(painter, area, 8, colors::field);
        const TextBlock text(previewText(notice), previewStyle, area.width() - 8,
                             {.maxLines = 3, .align = Qt::AlignHCenter});
        text.paint(painter, centeredIn(area, text.size()).topLeft());
    }
};

MyOrbielMessagesPage::MyOrbielMessagesPage() : AppScaffold({.constrainOnDesktop = false}), m_list(new NoticeList)
{
    setAppBar(discoverBar(this, "我的消息"));
    m_list->onOpen = [this](const MomentNotice& notice) { open(notice); };
    // More is asked for only while both tests hold. With a total of 45 and 20 a page, 40 listed
    // rows ask for another page and 45 do not. Before the first answer m_total is 0, so nothing
    // further is asked for.
    setBody(
        new PagedList<MomentNotice>(m_list, {.fetch = [this](int page) { return fetch(page); },
                                             .hasMore = [this](qsizetype listed) { return m_more && listed < m_total; },
                                             .emptyText = "暂无通知消息",
                                             .emptyPicture = "assets/images/default/data_empity.png",
                                             .quietFailure = true}));
}

// Loads one page and updates m_total and m_more before it returns, because the hasMore test reads
// them for the list that results. A failure leaves both as they were.
Task<QList<MomentNotice>> MyOrbielMessagesPage::fetch(int page)
{
    Json answer;
    try {
        answer = co_await MomentsApiService::fetchMomentsNoticePage(page);
        // Records of another shape leave what is shown.
        if (answer["records"].isPresent() && !answer["records"].isArray())
            throw Error("通知格式有误");
    } catch (const std::exception& error) {
        // The page tells of the failure itself and then throws on, so that the list does not take
        // the failed page for an empty one.
        ToastUtil::show("加载通知失败: " + errorText(error));
        throw;
    }
    // Once an opening, for page 1 with records or without; the service sees it through when the page closes first.
    if (page == 1 && !std::exchange(m_cleared, true))
        orbielBadgeProvider().clearNotices();
    // No records, or no answer at all, ends the paging and keeps the rows that are shown.
    if (!answer["records"].isArray()) {
        // m_total keeps its last value here; m_more alone is enough to stop the paging.
        m_more = false;
        co_return page == 1 ? m_list->items() : QList<MomentNotice>();
    }
    QList<MomentNotice> notices;
    // Entries that are not objects are skipped one by one and do not fail the page.
    for (const Json& record : answer["records"].items())
        if (record.isObject())
            notices.append(MomentNotice::fromRecord(record));
    m_total = answer["total"].integer();
    // The raw records are counted, not the notices made from them, so a page whose entries were
    // all skipped does not end the list.
    m_more = !answer["records"].items().isEmpty();
    co_return notices;
}

void MyOrbielMessagesPage::open(const MomentNotice& notice)
{
    // A notice need not carry a moment id, and without one there is no page to open.
    if (notice.postItemId.isEmpty())
        return;
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(pageLayer(new MomentDetailPage(notice.postItemId)));
}

} // namespace ondrel
