#pragma once

#include "services/money/money_records.h"
#include "shared/kit/cursor_pages.h"
#include "shared/widgets/window/app_scaffold.h"

#include <variant>

namespace ondrel {

class ClaimsList;
template <class Item>
class PagedList;

/// One red packet: its sender, greeting and the user's share over a red band, how far it is claimed, and the claims,
/// 30 a page, with the best luck of a lucky packet. It shows the route's packet at once and then the service's.
class RedPacketDetailPage : public AppScaffold {
public:
    explicit RedPacketDetailPage(RedPacketDetail packet);

    /// The band, the share and the status line above the claims.
    struct Card {};
    /// The spinner under the card while the first page loads.
    struct Loading {};
    using Item = std::variant<Card, RedPacketClaim, Loading>;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Task<QList<Item>> fetch(int page);

    ClaimsList* m_list;
    PagedList<Item>* m_pages;
    /// A cursor "0" would ask for the first page again, so it ends the list.
    CursorPages m_cursors{true};
};

/// "已领取 2/5 个", "5 个红包共 10.00 元，已被领完" or "已领取 2/5 个，剩余 3.50 元已退款".
QString claimSummary(const RedPacketDetail& packet);

} // namespace ondrel
