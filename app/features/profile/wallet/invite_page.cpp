/*
 * Shows the invitation pictures and, as further rows of the same list, the invited users. Each row
 * is one Item variant, and InviteList picks its height, painting and reported parts by the
 * alternative it holds. fetch puts Pictures at the head of page 1, then the invitees, then
 * NoRecords or EndOfList where the list stops. The invited total is no item: fetch writes it into
 * InviteList, which paints it over the progress picture.
 */
#include "features/profile/wallet/invite_page.h"

#include "features/profile/wallet/invite_rules.h"
#include "services/api/invite_api_service.h"
#include "shared/kit/paged_list.h"
#include "shared/kit/paint.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"
#include "shared/widgets/people/contact_tile.h"

namespace ondrel {

namespace {

constexpr int pageSize = 20;
constexpr int margin = 16;

const char topPicture[] = "assets/images/wallet/invite_top.svg";
const char bannerPicture[] = "assets/images/wallet/invite_banner.svg";
const char progressPicture[] = "assets/images/wallet/invite_progress.svg";
/// The name of the banner's tap area, which shows no text of its own.
const char inviteTapName[] = "打开邀请码";

/// Where the pictures lie for a list of this width, from the top of their row.
struct PicturesLayout {
    // Each picture keeps its proportions and hangs on the bottom of the one above. At width 375
    // the inner width is 343: top is 150 high, banner starts at 125 and so covers its last 25 px,
    // is 109 high and ends at 233, and progress starts at 246 after a gap of 12. Moving one
    // picture therefore moves all that follow, and the row's height with them.
    explicit PicturesLayout(int width)
    {
        const int inner = width - 2 * margin;
        top = QRect(0, 0, width, width * 300 / 750);
        banner = QRect(margin, top.bottom() - 24, inner, inner * 220 / 690);
        progress = QRect(margin, banner.bottom() + 13, inner, inner * 200 / 690);
        title = QRect(margin, progress.bottom() + 17, inner, lineHeight(styles::subtitle) + 8);
        height = title.bottom() + 9;
        // The banner's picture shows the button; this strip along its lower edge takes the tap.
        invite = banner.adjusted(20, 0, -20, -12);
        // Makes the strip 48 px high, since bottom() is itself part of the rectangle.
        invite.setTop(invite.bottom() - 47);
    }

    QRect top, banner, progress, title, invite;
    int height;
};

/// The two numbers over the progress picture, each at the right of its half.
std::pair<QRect, QRect> countAreas(const QRect& progress)
{
    // Sizes follow the picture's width so that the numbers stay on their painted places. For a
    // progress picture of 343 x 99, half is 171, the areas are 41 high and their middle lies 22 px
    // below the picture's centre. The 32 px cut from each half are the room to the right of the
    // right-aligned number.
    const int half = progress.width() / 2;
    const int height = progress.width() * 12 / 100;
    const int middle = progress.center().y() + qRound(0.45 * progress.height() / 2);
    const QRect left(progress.left(), middle - height / 2, half - 32, height);
    return {left, left.translated(half, 0)};
}

TextStyle countStyle(const QRect& progress)
{
    return TextStyle{progress.width() * 0.07, colors::white, QFont::Bold};
}

// Height, painting and reported parts all start from this tile, so a change here reaches the three
// alike.
ContactTile tileOf(const InvitePage::Invitee& invitee)
{
    return {.avatar = invitee.avatar,
            .frame = invitee.frame,
            .name = invitee.name,
            .nameColor = palette::invitePage::text,
            .detail = {{invitee.detail, styles::caption.in(palette::invitePage::secondaryText)}}};
}

QRectF levelArea(const InvitePage::Invitee& invitee, const ContactTile::Layout& at)
{
    // The width is measured in the caption style and scaled by 10/12, as the badge's text is
    // painted at size 10; 12 more leave 6 px on either side. A caption width of 36 gives a badge
    // 42 wide.
    const QSizeF size(textWidth(invitee.level, styles::caption) * 10 / 12.0 + 12, 18);
    return {QPointF(at.name.right() + 6, at.name.center().y() - size.height() / 2 + 1), size};
}

} // namespace

class InviteList : public ItemList<InvitePage::Item> {
public:
    InviteList() : ItemList("邀请记录列表") {}

    // Stays 0 until an answer brings a total. It is painted with the pictures but is not part of
    // an item, so whoever sets it must also repaint the viewport.
    qint64 total = 0;

protected:
    QString keyOf(const InvitePage::Item& item) const override
    {
        if (const auto* invitee = std::get_if<InvitePage::Invitee>(&item))
            return invitee->key;
        // The other alternatives stand at most once in a list, so the variant's index is enough:
        // "#0" for the pictures, "#2" for no records, "#3" for the end.
        return QString("#%1").arg(item.index());
    }

    int heightOf(const InvitePage::Item& item) const override
    {
        // This height depends on the width, and tapped measures by the same viewport width; both
        // must agree with the row's area used in painting.
        if (std::holds_alternative<InvitePage::Pictures>(item))
            return PicturesLayout(viewport()->width()).height;
        if (std::holds_alternative<InvitePage::NoRecords>(item))
            return 220;
        if (std::holds_alternative<EndOfList>(item))
            return EndOfList::height();
        return tileOf(std::get<InvitePage::Invitee>(item)).height();
    }

    void paintItem(QPainter& painter, const InvitePage::Item& item, const RowState& state) override
    {
        const QRect& area = state.area;
        if (std::holds_alternative<InvitePage::Pictures>(item))
            return paintPictures(painter, area);
        if (std::holds_alternative<EndOfList>(item))
            return EndOfList::paint(painter, area, palette::invitePage::secondaryText);
        if (std::holds_alternative<InvitePage::NoRecords>(item)) {
            paintAsset(painter, QRect(area.center().x() - 60, area.top() + 30, 120, 120),
                       "assets/images/default/data_empity.png");
            paintText(painter, QRect(area.left(), area.top() + 160, area.width(), 24), "暂无邀请记录",
                      styles::secondary.in(palette::invitePage::secondaryText), Qt::AlignCenter);
            return;
        }
        const auto& invitee = std::get<InvitePage::Invitee>(item);
        const ContactTile tile = tileOf(invitee);
        tile.paint(painter, state, viewport());
        // partsOf makes the same test, so a user without a level has neither a badge nor a part
        // for it.
        if (!invitee.level.isEmpty()) {
            const QRectF badge = levelArea(invitee, tile.layOut(area));
            fillRounded(painter, badge, 4, palette::invitePage::goldField);
            strokeRounded(painter, badge.adjusted(0.5, 0.5, -0.5, -0.5), 4, palette::invitePage::gold, 0.8);
            paintText(painter, badge, invitee.level, TextStyle{10, palette::invitePage::gold}, Qt::AlignCenter);
        }
        painter.fillRect(QRect(area.left() + margin, area.bottom(), area.width() - 2 * margin, 1),
                         QColor(palette::invitePage::divider));
    }

    QList<PaintedPart> partsOf(const InvitePage::Item& item, const QRect& area) const override
    {
        if (std::holds_alternative<InvitePage::Pictures>(item)) {
            const PicturesLayout at(area.width());
            const auto [invited, goal] = countAreas(at.progress.translated(area.topLeft()));
            return {{inviteTapName, at.invite.translated(area.topLeft())},
                    {QString::number(total), invited},
                    {"100", goal},
                    {"邀请记录", at.title.translated(area.topLeft())}};
        }
        if (std::holds_alternative<EndOfList>(item))
            return EndOfList::parts(area);
        if (std::holds_alternative<InvitePage::NoRecords>(item))
            return {{"暂无邀请记录", area}};
        const auto& invitee = std::get<InvitePage::Invitee>(item);
        const ContactTile tile = tileOf(invitee);
        QList<PaintedPart> parts = tile.parts(area);
        if (!invitee.level.isEmpty())
            parts.append({invitee.level, levelArea(invitee, tile.layOut(area)).toAlignedRect()});
        return parts;
    }

    void tapped(const InvitePage::Item& item, QPoint place) override
    {
        if (!std::holds_alternative<InvitePage::Pictures>(item))
            return;
        // PicturesLayout counts from the top of its row, so the strip is first moved to where the
        // row now lies; otherwise a scrolled list would take the tap in the wrong place.
        const int row = rowAt(place);
        if (PicturesLayout(viewport()->width()).invite.translated(rowArea(row).topLeft()).contains(place))
            ResponsiveUtil::push(this, "/ondrel_invite_code");
    }

private:
    void paintPictures(QPainter& painter, const QRect& area)
    {
        const PicturesLayout at(area.width());
        const QPoint origin = area.topLeft();
        paintAsset(painter, at.top.translated(origin), topPicture, Qt::IgnoreAspectRatio);
        paintAsset(painter, at.banner.translated(origin), bannerPicture, Qt::IgnoreAspectRatio);
        const QRect progress = at.progress.translated(origin);
        paintAsset(painter, progress, progressPicture, Qt::IgnoreAspectRatio);
        const auto [invited, goal] = countAreas(progress);
        paintText(painter, invited, QString::number(total), countStyle(progress), Qt::AlignRight | Qt::AlignVCenter);
        paintText(painter, goal, "100", countStyle(progress), Qt::AlignRight | Qt::AlignVCenter);
        paintText(painter, at.title.translated(origin), "邀请记录", styles::subtitle.in(palette::invitePage::text));
    }
};

InvitePage::InvitePage()
    : AppScaffold({.backgroundColor = palette::invitePage::page, .extendBodyBehindAppBar = true}),
      m_list(new InviteList)
{
    setAppBar(new CustomAppBar("邀请有礼", palette::invitePage::bar, palette::invitePage::text));
    m_pages = new PagedList<Item>(m_list, {.fetch = [this](int page) { return fetch(page); },
                                           .pageSize = pageSize,
                                           .hasMore = [this](qsizetype) { return m_hasMore; }});
    // The pictures stand while the first page loads.
    m_pages->seed({Pictures()});
    setBody(m_pages);
}

Task<QList<InvitePage::Item>> InvitePage::fetch(int page)
{
    Json answer;
    try {
        answer = co_await InviteApiService::fetchMyTeam(page, pageSize);
    } catch (const std::exception&) {
        // Before any record has come, a failure shows the empty state under the pictures; the toast tells the error.
        if (page == 1 && m_list->items().size() == 1)
            m_list->setItems({Pictures(), NoRecords()});
        // Passed on after the list is set, so that m_pages still learns of the failure. A list
        // that already holds more than the seeded pictures stays as it is.
        throw;
    }
    const TeamPage team = teamPageOf(answer);
    // An answer without a total leaves the number painted before.
    if (team.total) {
        m_list->total = *team.total;
        m_list->viewport()->update();
    }
    // Counts what came, not what can be shown: 20 records of which one is no object give 19 rows,
    // yet the page was full and another may follow.
    m_hasMore = team.received >= pageSize;
    QList<Item> rows;
    if (page == 1)
        rows.append(Pictures());
    // Advances for each record, with or without an id, so a fallback key such as "2-3" names the
    // record's place in its page.
    int index = 0;
    for (const Json& record : team.records) {
        const QString time = inviteTime(record["createTime"]);
        rows.append(Invitee{.key = record["id"].text(QString("%1-%2").arg(page).arg(index++)),
                            .name = inviteeName(record),
                            .avatar = record["headImage"].text(),
                            .frame = record["avatarAccessory"].text(),
                            .level = record["memberLevelName"].text(),
                            .detail = time.isEmpty() ? QString("邀请记录") : "邀请时间：" + time});
    }
    // An empty first page gets the empty state and no end row. An empty later page gets the end
    // row alone, which closes a list whose last full page left the question open.
    if (page == 1 && team.records.isEmpty())
        rows.append(NoRecords());
    else if (!m_hasMore)
        rows.append(EndOfList());
    co_return rows;
}

} // namespace ondrel
