/*
 * Draws one transfer from m_transfer, which starts as the constructor's argument and can be
 * replaced by the answer to refresh() or by the accepted stream of TransferConfirmer. Each change
 * of state is followed by show(), which brings the widgets in line with it. confirm() only sends
 * the request and marks the button busy; the new state arrives through accepted, and m_confirmed
 * then makes refresh() drop its answer.
 */
#include "features/transfer/transfer_detail_page.h"

#include "services/account/account_providers.h"
#include "services/money/fund_status_manager.h"
#include "services/money/money_time.h"
#include "services/money/transfer_api_service.h"
#include "services/money/transfer_confirmer.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"

namespace ondrel {

namespace {

using namespace palette::transferDetailPage;

constexpr char timeFormat[] = "yyyy-MM-dd HH:mm:ss";
constexpr int discSize = 60;

Text* infoValue()
{
    return new Text({}, styles::body, {.align = Qt::AlignRight});
}

} // namespace

/// The filled circle with the state's white symbol.
class StatusDisc : public QWidget {
public:
    StatusDisc() { setFixedSize(discSize, discSize); }

    void set(ThemeColor fill, const QString& icon)
    {
        m_fill = fill;
        m_icon = icon;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(m_fill));
        painter.drawEllipse(QRectF(rect()));
        // An inset of 15 on each side leaves the symbol a square of 30 in the disc of 60.
        paintIcon(painter, QRectF(rect()).adjusted(15, 15, -15, -15), m_icon, colors::white);
    }

private:
    ThemeColor m_fill;
    QString m_icon;
};

// The viewer's side matters only for claimed and pending; the refunded and expired titles are the
// same for both.
QString transferTitle(TransferStatus status, bool isPayee)
{
    switch (status) {
    case TransferStatus::claimed: return isPayee ? "已收钱" : "对方已收钱";
    case TransferStatus::refunded: return "已退还";
    case TransferStatus::expired: return "已过期待退款";
    case TransferStatus::pending: break;
    }
    return isPayee ? "待确认收款" : "待对方确认收款";
}

TransferDetailPage::TransferDetailPage(TransferDetail transfer)
    : m_transfer(std::move(transfer)),
      m_disc(new StatusDisc),
      m_title(new Text({}, {20, colors::text, QFont::Bold})),
      m_amount(new Text({}, {36, colors::text, QFont::Bold})),
      m_remark(new Text({}, styles::secondary, {.maxLines = 3, .align = Qt::AlignHCenter})),
      m_button(new Button("确认收款", [this] { confirm(); },
                          {.kind = ButtonKind::Filled, .height = 48, .textSize = 16, .color = claimed, .radius = 10}))
{
    auto* bar = new CustomAppBar({});
    bar->addAction(
        linkButton("转账记录", [this] { ResponsiveUtil::push(this, "/transfer_history"); }, 14, colors::text));
    setAppBar(bar);

    // Stores the new label through the reference, so that show() can set the value's text later
    // without searching the row.
    const auto infoRow = [](const QString& label, Text*& value) {
        value = infoValue();
        return Row{Padding{0, 10}, Spacing{16}, new Text(label, styles::secondary), Expanded{value}}.toWidget();
    };
    m_created.row = infoRow("转账时间", m_created.value);
    m_claimedAt.row = infoRow("收款时间", m_claimedAt.value);
    m_refundedAt.row = infoRow("退还时间", m_refundedAt.value);
    m_number.row = infoRow("转账单号", m_number.value);
    // Button and hint share one widget, so show() hides or shows them together.
    m_claim = Column{Gap{20}, m_button, Gap{12},
                     new Text("1天内未确认收款将退还给对方", styles::caption, {.align = Qt::AlignHCenter})}
                  .toWidget();

    setBody(new ScrollView(Column{Padding{24, 32, 24, 24}, Centered{m_disc}, Gap{18}, Centered{m_title}, Gap{14},
                                  Centered{m_amount}, Gap{8}, m_remark, m_claim, Gap{28},
                                  sized(new Surface({.fill = colors::divider}), -1, 1), Gap{10}, m_created.row,
                                  m_claimedAt.row, m_refundedAt.row, m_number.row, Stretch{}}));
    // Title and button depend on isPayee(), which compares with the current user, so a change of
    // that user needs a redraw.
    currentUserProvider().listen(this, [this] { show(); });
    // The id check drops confirmations of other transfers. Inside this lambda claimed is the
    // parameter, not the palette colour used elsewhere in the class.
    TransferConfirmer::instance().accepted.listen(this, [this](const QString& id, const TransferDetail& claimed) {
        if (id != m_transfer.id)
            return;
        m_confirmed = true;
        m_transfer = claimed;
        show();
    });
    // Reported from the route's transfer too, since refresh() gets to its own report only when an
    // answer arrives.
    if (m_transfer.status == TransferStatus::claimed)
        FundStatusManager::instance().markTransferClaimed(m_transfer.id);
    show();
    refresh();
}

bool TransferDetailPage::isPayee() const
{
    return currentUserId() == m_transfer.receiverId;
}

void TransferDetailPage::show()
{
    switch (m_transfer.status) {
    case TransferStatus::claimed: m_disc->set(claimed, "assets/icons/money/check.svg"); break;
    case TransferStatus::pending: m_disc->set(pending, "assets/icons/money/clock.svg"); break;
    // Both states share one disc; the title tells them apart.
    case TransferStatus::expired:
    case TransferStatus::refunded: m_disc->set(returned, "assets/icons/money/return.svg"); break;
    }
    m_title->setText(transferTitle(m_transfer.status, isPayee()));
    m_amount->setText("¥" + m_transfer.amount);
    m_remark->setText(m_transfer.remark);
    m_remark->setVisible(!m_transfer.remark.isEmpty());
    m_claim->setVisible(isPayee() && m_transfer.status == TransferStatus::pending);
    m_button->setBusy(m_claiming);
    m_created.value->setText(moneyTime(m_transfer.createdAt, timeFormat));
    // A missing time is passed on as an empty string, but the next statement hides its row. The
    // refund time works the same way.
    m_claimedAt.value->setText(moneyTime(m_transfer.claimedAt.value_or(QString()), timeFormat));
    m_claimedAt.row->setVisible(m_transfer.claimedAt.has_value());
    m_refundedAt.value->setText(moneyTime(m_transfer.refundedAt.value_or(QString()), timeFormat));
    m_refundedAt.row->setVisible(m_transfer.refundedAt.has_value());
    m_number.value->setText(m_transfer.id);
}

Task<> TransferDetailPage::refresh()
{
    const std::optional<TransferDetail> fresh = co_await orElse(TransferApiService::getDetail(m_transfer.id));
    // Read after the wait, because a confirmation can succeed while the request is under way.
    // Without an answer the page keeps the transfer it already shows.
    if (!fresh || m_confirmed)
        co_return;
    m_transfer = *fresh;
    if (m_transfer.status == TransferStatus::claimed)
        FundStatusManager::instance().markTransferClaimed(m_transfer.id);
    show();
}

Task<> TransferDetailPage::confirm()
{
    if (m_claiming)
        co_return;
    // Set before anything is awaited, so a second press meets the check above; show() then makes
    // the button busy.
    m_claiming = true;
    show();
    // Runs when the coroutine ends, on refusal as on success. If the transfer is still pending
    // then, the payee's button is ready again; if it has become claimed, show() keeps the whole
    // block hidden.
    const Finally idle(this, [this] {
        m_claiming = false;
        show();
    });
    // The confirmer tells the outcome, and an accepted one at once; a refusal leaves the button to try again.
    co_await orElse(TransferConfirmer::instance().confirm(m_transfer.id));
}

} // namespace ondrel
