/*
 * Puts the membership page together: the cards, the packages and privileges of the middle card,
 * and a bar for agreeing and paying. Levels come from `vipLevels::cached()` at first and then from
 * `loadCommodities()`. They pass through `showLevels()`, which feeds the pager, to `present()`,
 * which rebuilds tiles and privileges. `m_pager->current` and `m_selectedPackageIndex` together
 * name the chosen package, and both the amount shown and `handlePurchase()` get it from
 * `currentPackage()`. That way the user pays for what the bar displays.
 */
#include "features/mall/pages/vip_center_page.h"

#include "core/common/log.h"
#include "core/common/session_id_util.h"
#include "features/mall/pages/vip_card_pager.h"
#include "features/mall/services/mall_purchase.h"
#include "services/account/account_providers.h"
#include "services/api/group_api_service.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/providers/shell_providers.h"
#include "shared/theme/palette.h"
#include "shared/widgets/money/pay_password_dialog.h"
#include "shared/widgets/toast_util.h"

#include <QGridLayout>

namespace ondrel {

namespace {

using namespace palette::vipCenterPage;

constexpr char assetFolder[] = "assets/images/me/huiyuan/";
constexpr int privilegeColumns = 4;

QString asset(const QString& name)
{
    return assetFolder + name;
}

} // namespace

/// One package: its duration on a strip, its price below, framed in gold while chosen.
class PackageTile : public Pressable, public PaintedParts {
public:
    // The duration goes to the base class as the accessible name, and painting reads it back from
    // there, so only the price is kept here.
    PackageTile(const vipLevels::Package& package, Action onTap)
        : Pressable(package.duration, std::move(onTap), 12), m_price(package.price)
    {
        setFixedHeight(125);
        setMinimumWidth(60);
    }

    void setChosen(bool chosen)
    {
        m_chosen = chosen;
        update();
    }

    QList<PaintedPart> paintedParts() const override
    {
        return {{accessibleName(), stripArea()}, {"¥" + m_price, priceArea().toRect()}};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        // Inset by one pixel to leave room for the frame at the edge.
        const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
        {
            // The clip holds for the two fills only. The block ends it, so that the frame and the
            // focus ring are not cut by it.
            const PainterSaver saver(painter);
            QPainterPath clip;
            clip.addRoundedRect(area, radius(), radius());
            painter.setClipPath(clip);
            painter.fillRect(area, QColor(tile));
            painter.fillRect(stripArea(), QColor(m_chosen ? chosenStrip : tileStrip));
        }
        const QRect strip = stripArea();
        const TextStyle stripStyle{12, m_chosen ? chosenInk : gold, QFont::DemiBold};
        const int stripText = textWidth(accessibleName(), stripStyle);
        // Icon and text are centred as one: the icon takes 14 and the gap 4. A text 40 wide makes
        // 58 together, which starts 29 left of the middle.
        const double stripLeft = strip.center().x() - (stripText + 18) / 2.0;
        paintAsset(painter, {stripLeft, strip.center().y() - 7.0, 14, 14}, asset("honggun_icon.png"));
        paintText(painter, QRectF(stripLeft + 18, strip.top(), stripText + 2, strip.height()), accessibleName(),
                  stripStyle);

        const ThemeColor ink = m_chosen ? onDark : greyPrice;
        const TextStyle small{13, ink, QFont::DemiBold};
        const TextStyle large{24, ink, QFont::Bold};
        const QRectF price = priceArea();
        const int sign = textWidth("¥", small);
        const int amount = textWidth(m_price, large);
        // Sign and amount are measured separately because their sizes differ, then centred
        // together with 2 between them. The sign's area starts 8 lower, which brings it down
        // towards the foot of the large digits.
        const double left = price.center().x() - (sign + amount + 2) / 2.0;
        paintText(painter, QRectF(left, price.top() + 8, sign + 1, price.height() - 8), "¥", small);
        paintText(painter, QRectF(left + sign + 2, price.top(), amount + 2, price.height()), m_price, large);
        if (m_chosen) {
            // Falls below the price, from 86 to 104 of the tile's 125 pixels.
            paintIcon(painter, QRectF(area.center().x() - 9, price.bottom() + 6, 18, 18), "check_circle", gold);
            strokeRounded(painter, area, radius(), gold, 1.5);
        }
        paintShade(painter, area);
        paintFocusRing(painter, area);
    }

private:
    QRect stripArea() const { return {1, 1, width() - 2, 30}; }
    QRectF priceArea() const { return {4, 44, width() - 8.0, 36}; }

    QString m_price;
    bool m_chosen = false;
};

namespace {

QWidget* privilegeCell(const vipLevels::Privilege& privilege)
{
    Column cell{Spacing{6}, Centered{new Icon(asset(privilege.icon), 44, gold)},
                new Text(privilege.title, {12, onDark}, {1, Qt::AlignHCenter})};
    if (!privilege.detail.isEmpty())
        cell.add(new Text(privilege.detail, {11, faint}, {1, Qt::AlignHCenter}));
    // Takes up the spare height, so cells with and without a detail line keep their icons level.
    cell.add(Stretch{});
    return cell.toWidget();
}

} // namespace

VipCenterPage::VipCenterPage()
    : AppScaffold({.backgroundColor = background, .showTopBackground = true, .topBackgroundHeightFactor = 0.3}),
      m_pager(new VipCardPager),
      m_packages(new QWidget),
      m_privileges(new QWidget),
      m_tick(new Icon("check_circle", 16, gold)),
      m_amount(new Text({}, {18, gold, QFont::Bold})),
      m_buy(new Button("立即开通", [this] { handlePurchase(); },
                       {.kind = ButtonKind::Filled, .height = 44, .textSize = 16, .color = gold}))
{
    setAppBar(header());
    // `present()` casts the layout of `m_privileges` to a grid without checking, so it has to be
    // set here, before the first call, and stay a grid.
    auto* grid = new QGridLayout(m_privileges);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(18);
    QWidget* content = Column{
        Padding{0, 0, 0, 20}, Spacing{16}, Column{Padding{16, 0}, m_packages},
        Column{Padding{16, 0},
               new Surface({panel, 16}, Column{Padding{16}, Spacing{16},
                                               new Text("会员特权", {16, onDark, QFont::Bold}), m_privileges})},
        Stretch{}}.toWidget();
    // The cards stay above the scrolling part, so that no scroll bar lies over the neighbour at the edge.
    m_status =
        new StatusView(Column{Spacing{16}, Padding{0, 8, 0, 0}, m_pager, Expanded{new ScrollView(content)}}.toWidget());
    setBody(Column{Expanded{m_status}, bottomBar()});

    // Packages belong to a card, so another card starts with its first one. Setting the levels can
    // trigger this as well, as the pager sets `current` there.
    m_pager->current.listen(this, [this](int) {
        m_selectedPackageIndex = 0;
        present();
    });
    rawUserProfileProvider().watch(this, [this](const Json& profile) {
        // A level that is missing or not a number counts as 0.
        m_pager->setProfile(int(parseInteger(profile["memberLevel"].text()).value_or(0)), profile["vipExpireTime"]);
    });

    // With levels from an earlier load the page appears at once, and the load below only refreshes
    // it.
    if (!vipLevels::cached().isEmpty()) {
        m_isLoading = false;
        m_levels = vipLevels::cached();
    }
    // Runs with or without cached levels, so that tiles, privileges and amount are set up before
    // the answer arrives.
    showLevels(m_levels);
    loadCommodities();
}

QWidget* VipCenterPage::header()
{
    auto* bar = new CustomAppBar("会员中心", colors::none, onDark);
    bar->addAction(new IconButton(asset("kefu.png"), "客服", [this] { openCustomerService(); }, 22, onDark));
    bar->addAction(new IconButton(
        asset("order.png"), "订单记录", [this] { ResponsiveUtil::push(this, "/order_record"); }, 22, onDark));
    return bar;
}

QWidget* VipCenterPage::bottomBar()
{
    auto* link = linkButton(
        "《支付协议》",
        [this] {
            ResponsiveUtil::push(this,
                                 Path("/agreement").with("title", "支付协议").with("key", "MEMBER_SERVICE_AGREEMENT"));
        },
        12, gold);
    // The whole row toggles the tick, but for the link, which takes its own taps.
    auto* agreement = new Pressable(
        "我已经阅读并同意", [this] { setAgreed(!m_agreed); },
        Row{Padding{2}, Spacing{6}, m_tick, new Text("我已经阅读并同意", {12, faint}), link, Stretch{}}, 6);
    // The colour is written with its full namespace, because inside this class the bare name means
    // the method.
    return new Surface({palette::vipCenterPage::bottomBar}, Column{Padding{16, 10, 16, 14}, Spacing{10}, agreement,
                                                                   Row{Spacing{4}, new Text("应付金额：", {14, faint}),
                                                                       m_amount, Stretch{}, sized(m_buy, 140, -1)}});
}

Task<> VipCenterPage::loadCommodities()
{
    try {
        const QJsonArray commodities = co_await GroupApiService::findAllCommodities();
        // An empty answer changes neither the cache nor the page.
        if (!commodities.isEmpty()) {
            vipLevels::cached() = vipLevels::ofCommodities(commodities);
            showLevels(vipLevels::cached());
        }
    } catch (const std::exception& error) {
        // The HTTP layer has told the user; what is shown stays.
        debugLog("[_loadCommodities] ERROR: %1", errorText(error));
    }
    // Loading ends on success, failure and an empty answer alike. `present()` is needed again even
    // after `showLevels()`, which ran while the flag could still be set and so left the spinner
    // up.
    m_isLoading = false;
    present();
}

void VipCenterPage::showLevels(QList<vipLevels::Level> levels)
{
    // Has to come before `setLevels()`: that may set `current`, whose listener calls `present()`,
    // which reads the levels from here.
    m_levels = std::move(levels);
    // A shorter list than before keeps the card and package as far as it reaches.
    m_pager->setLevels(m_levels);
    // Called directly too, since the listener may not run when the card stays the same.
    present();
}

// Points into `m_levels`, so the result holds only until that list is replaced. It is null when
// there are no levels.
const vipLevels::Level* VipCenterPage::currentLevel() const
{
    const int index = m_pager->current.get();
    return index >= 0 && index < m_levels.size() ? &m_levels[index] : nullptr;
}

// Null without a level or when the level has no package at the chosen index. The same lifetime
// applies as for `currentLevel()`.
const vipLevels::Package* VipCenterPage::currentPackage() const
{
    const vipLevels::Level* level = currentLevel();
    return level && m_selectedPackageIndex >= 0 && m_selectedPackageIndex < level->packages.size()
               ? &level->packages[m_selectedPackageIndex]
               : nullptr;
}

void VipCenterPage::present()
{
    if (m_isLoading)
        m_status->showLoading();
    else
        m_status->showContent();
    const vipLevels::Level* level = currentLevel();
    // The new level may have fewer packages than the index assumes, so it is clamped before
    // anything reads it.
    m_selectedPackageIndex = vipLevels::clampIndex(m_selectedPackageIndex, level ? level->packages.size() : 0);

    // The list holds bare pointers to the tiles on show. It is emptied before the rebuild, so that
    // `showSelection()` reaches only the new ones.
    m_tiles.clear();
    Row tiles{Spacing{12}};
    // Testing `level` in the condition leaves the row empty when there is none.
    for (int index = 0; level && index < level->packages.size(); ++index) {
        m_tiles.append(new PackageTile(level->packages[index], [this, index] { selectPackage(index); }));
        tiles.add(Expanded{m_tiles.last()});
    }
    tiles.attachTo(m_packages);

    auto* grid = static_cast<QGridLayout*>(m_privileges->layout());
    // `takeAt()` hands the item over but deletes neither it nor its widget, so both are disposed
    // of here. The widget has to be fetched before the item goes.
    while (QLayoutItem* item = grid->takeAt(0)) {
        discard(item->widget());
        delete item;
    }
    const QList<vipLevels::Privilege> privileges = vipLevels::privilegesOf(level);
    // Fills row by row: with four columns, index 5 lands in row 1, column 1.
    for (int index = 0; index < privileges.size(); ++index)
        grid->addWidget(privilegeCell(privileges[index]), index / privilegeColumns, index % privilegeColumns);
    // Equal stretch shares the width evenly, whatever the length of the texts.
    for (int column = 0; column < privilegeColumns; ++column)
        grid->setColumnStretch(column, 1);
    showSelection();
}

// Updates frames and amount without building anything. A tap on a tile ends here and not in
// `present()`, which would replace the very tile whose tap is being handled.
void VipCenterPage::showSelection()
{
    for (int index = 0; index < m_tiles.size(); ++index)
        m_tiles[index]->setChosen(index == m_selectedPackageIndex);
    const vipLevels::Package* package = currentPackage();
    // Without a package the amount is blank, not zero.
    m_amount->setText(package ? "¥" + package->price : QString());
}

void VipCenterPage::selectPackage(int index)
{
    m_selectedPackageIndex = index;
    showSelection();
}

void VipCenterPage::setAgreed(bool agreed)
{
    m_agreed = agreed;
    // The icon only mirrors `m_agreed`, which is what the purchase checks.
    m_tick->setIcon(agreed ? "check_circle" : "radio_button_unchecked", agreed ? gold : untick);
}

void VipCenterPage::openCustomerService()
{
    // The service's customer-service account is user 1.
    if (!ResponsiveUtil::isDesktop()) {
        routerProvider().push(Path("/chat").with("id", "1"));
        return;
    }
    // On the desktop no chat page is pushed. The first tab is chosen and then the session, whose
    // id is worked out from both users' ids; without a signed-in user the own id is empty.
    currentTabProvider().set(0);
    const std::optional<UserEntity>& user = currentUserProvider().get();
    selectedSessionIdProvider().set(resolveSessionId("1", user ? user->userId : QString()));
}

Task<> VipCenterPage::handlePurchase()
{
    // The guards run from cheap to final, and nothing is asked or sent until all have passed.
    if (m_purchasing)
        co_return;
    if (!m_agreed) {
        ToastUtil::show("请先同意支付协议");
        co_return;
    }
    const vipLevels::Level* level = currentLevel();
    const vipLevels::Package* package = currentPackage();
    // A package exists only with its level, so `level` needs no check of its own below.
    if (!package)
        co_return;
    // A package without an id can be shown but not ordered, since the request names the commodity
    // by it.
    if (!package->id) {
        ToastUtil::show("当前为离线配置，无法在线购买");
        co_return;
    }
    // Id, name and price are copied before the first wait. `level` and `package` point into
    // `m_levels`, which `loadCommodities()` may replace while the password dialog is open.
    const qint64 commodityId = *package->id;
    const QString name = level->name;
    const QString price = package->price.isEmpty() ? QString("0") : package->price;

    // From here until the answer no second purchase starts: not by the button, nor by the keypad.
    m_purchasing = true;
    m_buy->setBusy(true);
    // Frees the button on each way out from here: a cancelled password, a failed payment, a
    // success or an exception.
    const Finally idle(this, [this] {
        m_purchasing = false;
        m_buy->setBusy(false);
    });
    const std::optional<QString> digits = co_await askPayPassword(this, "¥" + price);
    // Closing the dialog without a password ends the purchase before any request is made.
    if (!digits)
        co_return;
    // Shown before the request goes out, as the answer may take a while. The page closes, with
    // `true` as its result, only if `settle()` reports success; otherwise it stays open for
    // another try.
    ToastUtil::show("正在提交支付订单...");
    // Once sent it runs to its end, page or not; the toasts carry the server's words only, never the digits.
    if (co_await mallPurchase::settle(
            GroupApiService::purchase(commodityId, *digits),
            {.failed = "开通失败: ", .done = "开通成功！已获得 " + name, .emptyAnswer = "开通失败，请检查余额"}))
        ResponsiveUtil::pop(this, true);
}

} // namespace ondrel
