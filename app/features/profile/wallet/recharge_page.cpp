/*
 * Lets the user choose a package of coins or type an amount, and sends the choice to customer
 * service as a card in a chat. m_selected holds the choice: an index into m_packages, or -1 for
 * the typed amount. Taps, focus and new lists change it, and present then derives the cells, the
 * field's frame and the button from it. confirm checks the choice and hands it to recharge, which
 * sends the card and opens the chat. The packages come from the process-wide cache first, then
 * from the server, else from the built-in list.
 */
#include "features/profile/wallet/recharge_page.h"

#include "core/common/path.h"
#include "core/common/process_wide.h"
#include "services/api/money_api_service.h"
#include "services/message/recharge_card.h"
#include "services/message/recharge_card_sender.h"
#include "services/money/wallet_notifier.h"
#include "shared/kit/fields.h"
#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/providers/shell_providers.h"
#include "shared/theme/palette.h"
#include "shared/widgets/loading_overlay.h"
#include "shared/widgets/open_chat.h"
#include "shared/widgets/toast_util.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QRegularExpression>

namespace ondrel {

namespace {

constexpr int columns = 3;

/// The last list of packages that the server gave in this process; the built-in ones never go here.
QJsonArray& cachedPackages()
{
    static ProcessWide<QJsonArray> one;
    return one.get();
}

/// The typed digits as a number, also past the range of an integer, which the range check refuses anyway.
QString customAmountText(const QString& typed)
{
    // "00500" gives "500" through the number. Twenty nines don't fit into 64 bits, so the text
    // itself is used from its first digit other than 0.
    bool isNumber = false;
    const qint64 amount = typed.toLongLong(&isNumber);
    if (isNumber)
        return QString::number(amount);
    const qsizetype first = typed.indexOf(QRegularExpression("[^0]"));
    return first < 0 ? QString("0") : typed.mid(first);
}

QString balanceText(double balance)
{
    return QString::number(balance, 'f', 2);
}

} // namespace

/// One package of the grid: its coins and its price, filled with the accent while chosen.
class PackageCell : public Pressable {
public:
    // The base class is built before the members, so its accessible name is ready to serve as the
    // text of the coins.
    PackageCell(const Json& package, Action onTap)
        : Pressable(QString::number(RechargeCard::coinCount(package)) + "翎币", std::move(onTap), 12),
          m_coins(new Text(accessibleName(), styles::label.bold(), {1, Qt::AlignHCenter})),
          m_price(new Text("¥" + RechargeCard::priceText(RechargeCard::priceOf(package)), styles::secondary,
                           {1, Qt::AlignHCenter}))
    {
        setFixedHeight(72);
        Column{Padding{6, 14}, Spacing{4}, m_coins, m_price}.attachTo(this);
        // The texts start without a colour for their state; this gives them the one for a cell not
        // chosen.
        setSelected(false);
    }

    // The two texts are widgets with styles of their own, so they are recoloured here, while
    // paintEvent reads m_selected for the ground behind them.
    void setSelected(bool selected)
    {
        m_selected = selected;
        m_coins->setTextStyle(styles::label.bold().in(selected ? colors::white : colors::text));
        m_price->setTextStyle(styles::secondary.in(selected ? colors::white : colors::secondaryText));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards, so that the outline falls on whole pixels and isn't cut at the
        // widget's edge.
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        fillRounded(painter, area, radius(), m_selected ? colors::primary : colors::card);
        if (!m_selected)
            strokeRounded(painter, area, radius(), colors::outline);
        paintShade(painter, area);
        paintFocusRing(painter, area);
    }

private:
    Text* m_coins;
    Text* m_price;
    bool m_selected = false;
};

RechargePage::RechargePage()
    : AppScaffold({.showTopBackground = true}),
      m_balance(new Text(balanceText(0), TextStyle{34, colors::text, QFont::Bold}, {1, Qt::AlignHCenter})),
      m_customPrefix(new Text("¥", styles::subtitle)),
      m_custom(new TextField("请输入3000-20000的充值金额", {.digitsOnly = true, .fill = colors::none})),
      m_grid(new QWidget),
      m_confirm(new Button("确认充值", [this] { confirm(); }, {.height = 48, .textSize = 16}))
{
    auto* bar = new CustomAppBar("充值");
    bar->addAction(
        new Button("账单", [this] { ResponsiveUtil::push(this, "/bill"); }, {.kind = ButtonKind::Plain, .height = 36}));
    setAppBar(bar);

    m_customBox = new Surface({colors::field, 12, colors::none},
                              Row{Padding{14, 0}, Spacing{6}, m_customPrefix, Expanded{m_custom},
                                  new Text("翎币", styles::body.in(colors::secondaryText))});
    m_customBox->setFixedHeight(50);
    // Only gaining focus counts. Losing it must not change the choice, because select itself takes
    // the focus away when a package is tapped.
    m_custom->focusChanged.listen(this, [this](bool focused) {
        if (focused)
            select(-1);
    });
    // A tap chooses the custom amount also when the field kept the focus, as after a list of packages came.
    m_custom->editor()->installEventFilter(this);
    m_custom->changed.listen(this, [this] { present(); });
    // Enter follows the button: with an empty field the button is disabled and nothing is sent.
    m_custom->submitted.listen(this, [this] {
        if (m_confirm->isEnabled())
            confirm();
    });

    auto* grid = new QGridLayout(m_grid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);

    auto* agreement = new Button(
        "《用户充值协议》",
        [this] {
            ResponsiveUtil::push(
                this, Path("/agreement").with("title", "用户充值协议").with("key", "USER_RECHARGE_AGREEMENT"));
        },
        {.kind = ButtonKind::Plain, .height = 24, .textSize = 12});
    const auto caption = [](const QString& text) { return new Text(text, styles::label.bold()); };
    QWidget* content =
        Column{
            Padding{16, 8, 16, 24},
            Spacing{14},
            Column{Padding{0, 12, 0, 18}, Spacing{6}, m_balance,
                   Centered{Row{Spacing{6}, new Icon("assets/images/wallet/coin.svg", 16, colors::none),
                                new Text("钱包金额", styles::secondary)}}},
            new Surface(
                cardStyle,
                Column{Padding{16, 18}, Spacing{12},
                       Row{Spacing{4}, caption("自定义金额"), new Text("(3000-20000)", styles::caption), Stretch{}},
                       m_customBox, caption("选择充值面额"), m_grid,
                       Row{Stretch{}, new Text("充值即同意 ", styles::caption), agreement, Stretch{}}, Gap{4},
                       m_confirm}),
            Stretch{},
        }
            .toWidget();
    m_status = new StatusView(new ScrollView(content));
    setBody(m_status);

    // Watched before start asks for the balance, so the answer finds its listener.
    walletProvider().watch(this,
                           [this](const WalletState& wallet) { m_balance->setText(balanceText(wallet.balance)); });

    // A cached list can be used at once while the server is asked again; the loading state is for
    // a process that has no list yet.
    if (const QJsonArray& cached = cachedPackages(); !cached.isEmpty())
        showPackages(cached);
    else
        m_status->showLoading();
    start();
}

Task<> RechargePage::start()
{
    // After the first frame.
    co_await delay(0ms);
    // Not awaited, so the packages don't wait for the balance.
    WalletNotifier::instance().fetchAccountBalance();
    co_await loadPackages();
}

Task<> RechargePage::loadPackages()
{
    // Stays empty when the request fails, so a failure and an empty answer end alike, with the
    // built-in packages and no error shown to the user.
    QJsonArray packages;
    try {
        packages = co_await MoneyApiService::listRechargePackages();
    } catch (const std::exception& error) {
        qDebug().noquote() << "====== [_loadPackages] ERROR:" << errorText(error) << "======";
    }
    if (!packages.isEmpty())
        cachedPackages() = packages;
    showPackages(packages.isEmpty() ? RechargeCard::builtInPackages() : packages);
}

// Replaces list and cells together. Each cell's tap carries an index into m_packages, and present
// pairs m_cells with the same indexes, so cells of an older list must not remain.
void RechargePage::showPackages(QJsonArray packages)
{
    m_packages = std::move(packages);
    auto* grid = static_cast<QGridLayout*>(m_grid->layout());
    for (PackageCell* cell : std::as_const(m_cells))
        discard(cell);
    m_cells.clear();
    for (qsizetype index = 0; index < m_packages.size(); ++index) {
        auto* cell = new PackageCell(m_packages.at(index), [this, index] { select(int(index)); });
        // Fills row by row: index 7 with three columns goes to row 2, column 1, both counted from
        // 0.
        grid->addWidget(cell, int(index / columns), int(index % columns));
        m_cells.append(cell);
    }
    // Equal stretch keeps the columns equally wide, whatever the length of their texts.
    for (int column = 0; column < columns; ++column)
        grid->setColumnStretch(column, 1);
    // Every list that arrives starts from its first package.
    m_selected = 0;
    m_status->showContent();
    present();
}

// Only watches the press: the event goes on to the base class, so the field still gets its click
// and places the cursor. With the custom amount already chosen there is nothing to do.
bool RechargePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_custom->editor() && event->type() == QEvent::MouseButtonPress && m_selected >= 0)
        select(-1);
    return AppScaffold::eventFilter(watched, event);
}

// Takes a package's index, or -1 for the custom amount. The index is stored before the focus is
// cleared, so anything that reacts to the lost focus sees the new choice.
void RechargePage::select(int index)
{
    m_selected = index;
    if (index >= 0)
        m_custom->editor()->clearFocus();
    present();
}

// Brings everything visible in line with m_selected and the typed text. It changes neither of
// them, so it may be called after any change, and must be called after each one.
void RechargePage::present()
{
    const bool custom = m_selected < 0;
    for (qsizetype index = 0; index < m_cells.size(); ++index)
        m_cells[index]->setSelected(index == m_selected);
    m_customBox->setSurfaceStyle({colors::field, 12, custom ? colors::primary : colors::none});
    m_customPrefix->setTextStyle(styles::subtitle.in(custom ? colors::primary : colors::text));

    // An amount is added only when there is one: "005000" gives " ¥5000", while an empty field or
    // an index past the end of an empty list adds nothing.
    const QString typed = m_custom->text().trimmed();
    QString label = "确认充值";
    if (custom && !typed.isEmpty())
        label += " ¥" + customAmountText(typed);
    else if (!custom && m_selected < m_packages.size())
        label += " ¥" + RechargeCard::priceText(RechargeCard::priceOf(m_packages.at(m_selected)));
    m_confirm->setLabel(label);
    // The bare label means that no amount was found, so the words compared here must be those that
    // label starts with. The range is not tested yet: a typed 5 enables the button, and confirm
    // refuses it.
    m_confirm->setEnabled(label != u"确认充值");
}

void RechargePage::confirm()
{
    if (m_selected >= 0) {
        if (m_selected < m_packages.size())
            recharge(m_packages.at(m_selected));
        return;
    }
    // Empty text and numbers too large for 64 bits both leave isNumber false and get the same
    // message as an amount out of range. The two limits themselves are accepted.
    bool isNumber = false;
    const qint64 amount = m_custom->text().trimmed().toLongLong(&isNumber);
    if (!isNumber || amount < RechargeCard::customMinimum || amount > RechargeCard::customMaximum) {
        ToastUtil::show("自定义充值金额范围为 3000 - 20000");
        return;
    }
    recharge(RechargeCard::customPackage(amount));
}

// The package is taken by value because the coroutine outlives the call: m_packages may be
// replaced by a new list while the card is being sent.
Task<> RechargePage::recharge(Json package)
{
    // Declared outside the block so that it survives it; the block's end removes the overlay
    // before the chat opens, and the early return on failure removes it too.
    QString sessionId;
    {
        const LoadingOverlay busy("正在联系客服...");
        try {
            sessionId = co_await RechargeCardSender::instance().sendCard(std::move(package));
        } catch (const std::exception& error) {
            ToastUtil::show("联系客服失败: " + errorText(error));
            co_return;
        }
    }
    const bool desktop = ResponsiveUtil::isDesktop();
    // This page may close here: nothing of it is touched after.
    openChatFrom(this, sessionId);
    if (desktop)
        selectedMeMenuRouteProvider().set(std::nullopt);
}

} // namespace ondrel
