#include "features/red_packet/red_packet_detail_page.h"

#include "services/money/fund_status_manager.h"
#include "services/money/money_time.h"
#include "services/money/red_packet_api_service.h"
#include "services/money/red_packet_claimer.h"
#include "services/people/people_directory.h"
#include "shared/kit/paged_list.h"
#include "shared/kit/paint.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"
#include "shared/widgets/people/avatar_painter.h"

namespace ondrel {

namespace {

using namespace palette::redPacketDetailPage;
using Item = RedPacketDetailPage::Item;

constexpr int margin = 16;
/// From the page's top, behind the bar and the top of the card, whatever the font.
constexpr int bandHeight = 180;
constexpr int senderSize = 56;
constexpr int claimerSize = 40;
constexpr int statusHeight = 40;
constexpr TextStyle titleStyle{17, bandText, QFont::Bold};
constexpr TextStyle greetingStyle{13, bandText.faded(0.8)};
// For a title or greeting that large type pushes past the band.
constexpr TextStyle offBandTitleStyle{17, colors::text, QFont::Bold};
constexpr TextStyle offBandGreetingStyle{13, colors::secondaryText};
constexpr TextStyle shareStyle{44, share, QFont::Bold};
constexpr TextStyle unitStyle{15, share};
constexpr TextStyle depositStyle{13, share};
constexpr TextStyle bestStyle{12, bestLuck};

void markIfSpent(const RedPacketDetail& packet)
{
    if (isSpentFor(packet))
        FundStatusManager::instance().markRedPacketClaimed(packet.id);
}

QString claimerName(const RedPacketClaim& claim)
{
    return claim.nickName.value_or("用户 " + claim.userId);
}

/// Where the card's pieces lie, from the top of its row.
struct CardLayout {
    CardLayout(const RedPacketDetail& packet, int width)
    {
        const int inner = width - 2 * margin;
        avatar = {width / 2 - senderSize / 2, 2, senderSize, senderSize};
        title = {margin, avatar.bottom() + 7, inner, lineHeight(titleStyle)};
        greeting = {margin, title.bottom() + 3, inner, lineHeight(greetingStyle)};
        band = {0, 0, width, bandHeight - CustomAppBar::barHeight};
        int top = std::max(band.bottom(), greeting.bottom()) + 1;
        if (packet.myClaim) {
            const QString amount = packet.myClaim->amount;
            const int amountWidth = textWidth(amount, shareStyle), unitWidth = textWidth("元", unitStyle) + 4;
            const int left = width / 2 - (amountWidth + unitWidth) / 2;
            share = {left, top + 26, amountWidth, lineHeight(shareStyle)};
            unit = {share.right() + 5, share.bottom() - lineHeight(unitStyle) - 6, unitWidth, lineHeight(unitStyle)};
            deposit = {margin, share.bottom() + 6, inner, lineHeight(depositStyle)};
            top = deposit.bottom() + 26;
        } else {
            top += 20;
        }
        status = {0, top, width, statusHeight};
        height = status.bottom() + 1;
    }

    const TextStyle& titleLook() const { return band.contains(title) ? titleStyle : offBandTitleStyle; }
    const TextStyle& greetingLook() const { return band.contains(greeting) ? greetingStyle : offBandGreetingStyle; }

    QRect band, avatar, title, greeting, share, unit, deposit, status;
    int height;
};

/// Where a claim's pieces lie in its row.
struct ClaimLayout {
    ClaimLayout(const RedPacketClaim& claim, bool isBest, const QRect& area)
    {
        const QRect inner = area.adjusted(margin, 12, -margin, -12);
        avatar = {inner.left(), area.center().y() - claimerSize / 2 + 1, claimerSize, claimerSize};
        const QString amountText = claim.amount + " 元";
        const int amountWidth = std::max(textWidth(amountText, styles::label), isBest ? bestWidth() : 0);
        const int left = avatar.right() + 13, textRight = inner.right() - amountWidth - 12;
        name = {left, inner.top(), textRight - left, lineHeight(styles::label)};
        time = {left, inner.bottom() - lineHeight(styles::caption) + 1, textRight - left, lineHeight(styles::caption)};
        amount = {inner.right() - amountWidth + 1, inner.top(), amountWidth, lineHeight(styles::label)};
        if (isBest) {
            best = {inner.right() - bestWidth() + 1, time.top(), bestWidth(), time.height()};
            bestIcon = {best.left(), best.center().y() - 6, 13, 13};
            bestText = best.adjusted(17, 0, 0, 0);
        }
    }

    static int bestWidth() { return 17 + textWidth("手气最佳", bestStyle); }

    QRect avatar, name, time, amount, best, bestIcon, bestText;
};

} // namespace

QString claimSummary(const RedPacketDetail& packet)
{
    const int claimed = packet.totalCount - packet.remainingCount;
    switch (packet.status) {
    case RedPacketStatus::refunded:
        return QString("已领取 %1/%2 个，剩余 %3 元已退款")
            .arg(claimed)
            .arg(packet.totalCount)
            .arg(packet.refundAmount);
    case RedPacketStatus::exhausted:
        return QString("%1 个红包共 %2 元，已被领完").arg(packet.totalCount).arg(packet.totalAmount);
    case RedPacketStatus::available:
    case RedPacketStatus::expired: break;
    }
    return QString("已领取 %1/%2 个").arg(claimed).arg(packet.totalCount);
}

class ClaimsList : public ItemList<Item> {
public:
    explicit ClaimsList(RedPacketDetail packet) : ItemList("领取记录"), packet(std::move(packet)) {}

    RedPacketDetail packet;

protected:
    QString keyOf(const Item& item) const override
    {
        if (const auto* claim = std::get_if<RedPacketClaim>(&item))
            return claim->id.isEmpty() ? claim->userId + '@' + claim->claimedAt : claim->id;
        return QString("#%1").arg(item.index());
    }

    int heightOf(const Item& item) const override
    {
        if (std::holds_alternative<RedPacketDetailPage::Card>(item))
            return CardLayout(packet, viewport()->width()).height;
        if (std::holds_alternative<RedPacketDetailPage::Loading>(item))
            return 64;
        return lineHeight(styles::label) + lineHeight(styles::caption) + 32;
    }

    void paintItem(QPainter& painter, const Item& item, const RowState& state) override
    {
        const QRect& area = state.area;
        if (std::holds_alternative<RedPacketDetailPage::Card>(item))
            return paintCard(painter, area);
        if (std::holds_alternative<RedPacketDetailPage::Loading>(item)) {
            painter.fillRect(area, QColor(colors::card));
            return paintSpinner(painter, centeredIn(area, {22, 22}), loopPhase(viewport(), 900ms, area),
                                colors::secondaryText);
        }
        const auto& claim = std::get<RedPacketClaim>(item);
        const ClaimLayout at(claim, isBest(claim), area);
        painter.fillRect(area, QColor(colors::card));
        const Profile known = people().peek(claim.userId);
        paintOndrelAvatar(painter, at.avatar,
                          {.avatarUrl = known.avatar, .name = claimerName(claim), .borderRadius = claimerSize / 2.0},
                          viewport());
        paintText(painter, at.name, claimerName(claim), styles::label);
        paintText(painter, at.time, moneyTime(claim.claimedAt, "MM-dd HH:mm"), styles::caption);
        paintText(painter, at.amount, claim.amount + " 元", styles::label, Qt::AlignRight | Qt::AlignVCenter);
        if (isBest(claim)) {
            paintIcon(painter, at.bestIcon, "assets/icons/money/thumbs_up.svg", bestLuck);
            paintText(painter, at.bestText, "手气最佳", bestStyle, Qt::AlignRight | Qt::AlignVCenter);
        }
        painter.fillRect(QRect(at.name.left(), area.bottom(), area.right() - at.name.left() + 1, 1),
                         QColor(colors::divider));
    }

    QList<PaintedPart> partsOf(const Item& item, const QRect& area) const override
    {
        if (std::holds_alternative<RedPacketDetailPage::Card>(item)) {
            const CardLayout at(packet, area.width());
            const QPoint origin = area.topLeft();
            QList<PaintedPart> parts{{title(), at.title.translated(origin)},
                                     {packet.remark, at.greeting.translated(origin)}};
            if (packet.myClaim)
                parts += {{packet.myClaim->amount, at.share.translated(origin)},
                          {"元", at.unit.translated(origin)},
                          {"已存入钱包零钱", at.deposit.translated(origin)}};
            parts.append({claimSummary(packet), at.status.translated(origin)});
            return parts;
        }
        if (std::holds_alternative<RedPacketDetailPage::Loading>(item))
            return {};
        const auto& claim = std::get<RedPacketClaim>(item);
        const ClaimLayout at(claim, isBest(claim), area);
        QList<PaintedPart> parts{{claimerName(claim), at.name},
                                 {moneyTime(claim.claimedAt, "MM-dd HH:mm"), at.time},
                                 {claim.amount + " 元", at.amount}};
        if (isBest(claim))
            parts.append({"手气最佳", at.bestText});
        return parts;
    }

private:
    QString title() const { return packet.kind == 2 ? "发出的拼手气红包" : "发出的红包"; }

    bool isBest(const RedPacketClaim& claim) const { return packet.kind == 2 && packet.bestClaimId == claim.id; }

    void paintCard(QPainter& painter, const QRect& area)
    {
        const CardLayout at(packet, area.width());
        const QPoint origin = area.topLeft();
        // The band is the page's; from its lower edge on the card covers it as it scrolls past.
        painter.fillRect(
            QRect(area.left(), area.top() + at.band.bottom() + 1, area.width(), at.height - at.band.bottom() - 1),
            QColor(colors::card));
        const QRect avatar = at.avatar.translated(origin);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(bandText.faded(0.35)));
        painter.drawEllipse(QRectF(avatar).adjusted(-2, -2, 2, 2));
        const Profile sender = people().peek(packet.senderId);
        paintOndrelAvatar(
            painter, avatar,
            {.avatarUrl = sender.avatar, .name = sender.shownName(packet.senderId), .borderRadius = senderSize / 2.0},
            viewport());
        paintText(painter, at.title.translated(origin), title(), at.titleLook(), Qt::AlignCenter);
        paintText(painter, at.greeting.translated(origin), packet.remark, at.greetingLook(), Qt::AlignCenter);
        if (packet.myClaim) {
            paintText(painter, at.share.translated(origin), packet.myClaim->amount, shareStyle, Qt::AlignCenter);
            paintText(painter, at.unit.translated(origin), "元", unitStyle);
            paintText(painter, at.deposit.translated(origin), "已存入钱包零钱", depositStyle, Qt::AlignCenter);
        }
        const QRect status = at.status.translated(origin);
        painter.fillRect(status, QColor(colors::page));
        paintText(painter, status.adjusted(margin, 0, -margin, 0), claimSummary(packet), styles::secondary,
                  Qt::AlignLeft | Qt::AlignVCenter);
    }
};

RedPacketDetailPage::RedPacketDetailPage(RedPacketDetail packet)
    : AppScaffold({.backgroundColor = colors::card}), m_list(new ClaimsList(std::move(packet)))
{
    auto* bar = new CustomAppBar({}, colors::none, bandText);
    bar->addAction(linkButton("红包记录", [this] { ResponsiveUtil::push(this, "/red_packet_history"); }, 14, bandText));
    setAppBar(bar);
    markIfSpent(m_list->packet);
    people().watch(m_list, m_list->packet.senderId, [this](const Profile&) { m_list->viewport()->update(); });
    // Before the first load starts, as a failure may end it at once.
    m_list->setItems({Card(), Loading()});
    m_pages = new PagedList<Item>(m_list, {.fetch = [this](int page) { return fetch(page); },
                                           .pageSize = 30,
                                           .hasMore = [this](qsizetype) { return m_cursors.hasMore(); },
                                           .quietFailure = true});
    setBody(m_pages);
}

void RedPacketDetailPage::paintEvent(QPaintEvent* event)
{
    AppScaffold::paintEvent(event);
    // Across the whole width, under the bar and the top of the list.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect band(0, 0, width(), bandHeight);
    QLinearGradient wash(band.topLeft(), band.bottomLeft());
    wash.setColorAt(0, bandTop);
    wash.setColorAt(1, bandBottom);
    fillRounded(painter, band.adjusted(0, -40, 0, 0), 32, wash);
}

Task<QList<RedPacketDetailPage::Item>> RedPacketDetailPage::fetch(int page)
{
    std::optional<RedPacketDetail> fresh;
    if (page == 1) {
        try {
            fresh = co_await RedPacketApiService::getDetail(m_list->packet.id);
        } catch (const std::exception&) {
            // The load stops and keeps what is shown but the opening's spinner; the request's toast tells why.
            QList<Item> shown = m_list->items();
            shown.removeIf([](const Item& item) { return std::holds_alternative<Loading>(item); });
            m_list->setItems(std::move(shown));
            throw;
        }
        markIfSpent(fresh.value_or(m_list->packet));
    }
    MoneyPage<RedPacketClaim> claims =
        co_await RedPacketApiService::getClaimsList(m_list->packet.id, m_cursors.cursorFor(page));
    QList<Item> rows;
    if (page == 1)
        rows.append(Card());
    for (RedPacketClaim& claim : claims.records)
        rows.append(std::move(claim));
    if (fresh)
        m_list->packet = std::move(*fresh);
    m_cursors.answered(page, std::move(claims.nextCursor));
    co_return rows;
}

} // namespace ondrel
