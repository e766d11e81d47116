#include "features/meeting/pages/meeting_member_page.h"

#include "core/common/log.h"
#include "core/common/session_id_util.h"
#include "services/account/account_providers.h"
#include "services/account/current_user_notifier.h"
#include "services/api/meeting_api_service.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"
#include "shared/widgets/money/pay_password_dialog.h"
#include "shared/widgets/open_chat.h"
#include "shared/widgets/people/avatar_widget.h"
#include "shared/widgets/toast_util.h"

#include <QPainterPath>

namespace ondrel {

using namespace palette::meetingMemberPage;
using meetingMembership::Package;

namespace {

constexpr char cardPicture[] = "assets/images/orbiel/huiyi_huiyuan_card.png";
constexpr char emptyPicture[] = "assets/images/default/data_empity.png";

/// The purchase from the six digits on. It has no owner: once the server has taken it, the toast tells so and the
/// profile is loaded again whether the page is still there or not. A failure is told only while somebody waits.
Task<> buyPackage(Json packageId, QString digits)
{
    Json answer;
    std::optional<QString> failure;
    try {
        answer = co_await MeetingApiService::purchaseVip(std::move(packageId), std::move(digits));
    } catch (const std::exception& error) {
        // The server's words only: neither the digits nor the address that carried them.
        failure = errorText(error);
        debugLog("[_onPurchase] ERROR: %1", *failure);
    }
    if (failure) {
        if (co_await isAwaited())
            ToastUtil::show("购买失败: " + *failure);
        co_return;
    }
    const meetingMembership::Outcome outcome = meetingMembership::outcomeOf(answer);
    ToastUtil::show(outcome.toast);
    // It never fails: a profile that cannot be loaded is only logged, and the membership is paid for all the same.
    if (outcome.paid)
        co_await CurrentUserNotifier::instance().reloadProfile();
}

/// A gold pill with a dark label, which keeps the busy spinner of a plain button.
class BuyButton : public Button {
public:
    BuyButton(const QString& label, Action onTap)
        : Button(label, std::move(onTap), {.kind = ButtonKind::Plain, .height = 46, .textSize = 16, .color = buyInk})
    {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            SmoothPainter painter(this);
            const QRectF pill = rect();
            fillRounded(painter, pill, pill.height() / 2, QColor(gold));
        }
        Button::paintEvent(event);
    }
};

} // namespace

/// The own membership: the avatar, the name and the expiry with the limit, over the card's picture.
class MeetingMembershipCard : public QWidget {
public:
    MeetingMembershipCard()
    {
        setMinimumHeight(118);
        Row{Padding{20, 18}, Spacing{14}, Centered{m_avatar},
            Expanded{Column{Spacing{6}, Stretch{}, m_name, m_line, Stretch{}}}}
            .attachTo(this);
    }

    void present(const std::optional<UserEntity>& user, const Json& profile)
    {
        const QString nickname = user && !user->nickname.isEmpty() ? user->nickname : QString("用户");
        m_avatar->setSpec({.avatarUrl = user ? user->avatar : QString(), .name = nickname});
        m_name->setText(nickname);
        m_line->setText(meetingMembership::cardLine(profile));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        const QRectF area = rect();
        QPainterPath rounded;
        rounded.addRoundedRect(area, 16, 16);
        painter.setClipPath(rounded);
        fillRounded(painter, area, 16, QColor(cardGround));
        paintAsset(painter, area, cardPicture, Qt::KeepAspectRatioByExpanding);
    }

private:
    AvatarWidget* m_avatar = new AvatarWidget({}, 50);
    Text* m_name = new Text({}, {18, cardInk, QFont::Bold});
    Text* m_line = new Text({}, {13, cardFaint});
};

/// One package: its size and title, the price and the round mark, then the subtitle and the description. The chosen
/// one is framed.
class MeetingPackageRow : public Pressable {
public:
    MeetingPackageRow(const Package& package, Action onTap)
        : Pressable(package.heading(), std::move(onTap), 14), m_mark(new Icon("radio_button_unchecked", 22, faint))
    {
        Column column{Padding{16, 14}, Spacing{6},
                      Row{Spacing{8}, new Icon("assets/images/me/huiyuan/honggun_icon.png", 20, gold),
                          Expanded{new Text(package.heading(), {16, onDark, QFont::Bold})},
                          new Text("¥" + package.price, {20, gold, QFont::Bold}), m_mark},
                      new Text(package.subtitle, {12, gold}, wrapped)};
        if (!package.desc.isEmpty())
            column.add(new Text(package.desc, {12, faint}, wrapped));
        column.attachTo(this);
    }

    void setChosen(bool chosen)
    {
        m_chosen = chosen;
        m_mark->setIcon(chosen ? "check_circle" : "radio_button_unchecked", chosen ? gold : faint);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
        fillRounded(painter, area, radius(), QColor(m_chosen ? chosenPanel : panel));
        strokeRounded(painter, area, radius(), m_chosen ? QColor(gold) : QColor(rim), m_chosen ? 1.5 : 1);
        paintShade(painter, area);
        paintFocusRing(painter, area);
    }

private:
    Icon* m_mark;
    bool m_chosen = false;
};

OndrelMeetingMemberPage::OndrelMeetingMemberPage()
    : AppScaffold({.backgroundColor = background, .showTopBackground = true, .topBackgroundHeightFactor = 0.2}),
      m_card(new MeetingMembershipCard),
      m_list(new QWidget),
      m_tick(new Icon("radio_button_unchecked", 18, faint)),
      m_buy(new BuyButton("立即购买", [this] { purchase(); })),
      m_bottomBar(bottomBar())
{
    setAppBar(header());
    m_status = new StatusView(new ScrollView(Column{Padding{16, 8, 16, 20}, Spacing{16}, m_card, m_list, Stretch{}}));
    setBody(Column{Expanded{m_status}, m_bottomBar});

    const auto showProfile = [this] { m_card->present(currentUserProvider().get(), rawUserProfileProvider().get()); };
    currentUserProvider().watch(this, showProfile);
    rawUserProfileProvider().watch(this, showProfile);
    showPackages();
    loadPackages();
}

QWidget* OndrelMeetingMemberPage::header()
{
    auto* bar = new CustomAppBar("会议会员", colors::none, onDark);
    bar->addAction(
        new IconButton("assets/images/me/huiyuan/kefu.png", "客服", [this] { openCustomerService(); }, 22, onDark));
    return bar;
}

QWidget* OndrelMeetingMemberPage::bottomBar()
{
    auto* link = linkButton(
        "《会员服务协议》",
        [this] {
            ResponsiveUtil::push(
                this, Path("/agreement").with("title", "会员服务协议").with("key", "MEMBER_SERVICE_AGREEMENT"));
        },
        12, gold);
    // The whole row ticks, the link aside.
    auto* agreement = new Pressable(
        "同意会员服务协议", [this] { setAgreed(!m_isAgreed); },
        Row{Padding{2}, Spacing{6}, m_tick, new Text("我已阅读并同意", {12, faint}), link, Stretch{}}, 6);
    return new Surface({bottomPanel}, Column{Padding{16, 10, 16, 14}, Spacing{10}, agreement, m_buy});
}

Task<> OndrelMeetingMemberPage::loadPackages()
{
    try {
        m_packages = meetingMembership::packagesOf(co_await MeetingApiService::fetchVipPackages());
    } catch (const std::exception& error) {
        // The HTTP layer has told the user; the list stays empty.
        debugLog("[_fetchMeetingVipList] ERROR: %1", errorText(error));
    }
    m_isLoading = false;
    showPackages();
}

void OndrelMeetingMemberPage::showPackages()
{
    m_bottomBar->setVisible(!m_isLoading);
    if (m_isLoading) {
        m_status->showLoading();
        return;
    }
    m_status->showContent();
    m_rows.clear();
    Column rows{Spacing{12}};
    for (int index = 0; index < m_packages.size(); ++index) {
        m_rows.append(new MeetingPackageRow(m_packages[index], [this, index] { select(index); }));
        rows.add(m_rows.last());
    }
    if (m_packages.isEmpty()) {
        // Below the card, which still shows the own membership.
        auto* empty = new StatusView;
        empty->showEmpty("暂无可用会议会员套餐", emptyPicture);
        rows.add(empty);
    }
    rows.attachTo(m_list);
    select(m_selectedIndex);
}

void OndrelMeetingMemberPage::select(int index)
{
    m_selectedIndex = index;
    for (int row = 0; row < m_rows.size(); ++row)
        m_rows[row]->setChosen(row == index);
}

void OndrelMeetingMemberPage::setAgreed(bool agreed)
{
    m_isAgreed = agreed;
    m_tick->setIcon(agreed ? "check_circle" : "radio_button_unchecked", agreed ? gold : faint);
}

void OndrelMeetingMemberPage::openCustomerService()
{
    // The service's customer-service account is user 1.
    const std::optional<UserEntity>& user = currentUserProvider().get();
    openChatFrom(this, resolveSessionId("1", user ? user->userId : QString()));
}

Task<> OndrelMeetingMemberPage::purchase()
{
    if (m_isPurchasing || m_isAskingPassword)
        co_return;
    if (!m_isAgreed)
        co_return ToastUtil::show("请先同意会员服务协议");
    if (m_selectedIndex < 0 || m_selectedIndex >= m_packages.size())
        co_return;
    const Package package = m_packages[m_selectedIndex];
    if (!package.id.isPresent())
        co_return ToastUtil::show("套餐数据异常");

    std::optional<QString> digits;
    {
        m_isAskingPassword = true;
        const Finally asked(this, [this] { m_isAskingPassword = false; });
        digits = co_await askPayPassword(this, "¥" + package.price);
    }
    if (!digits)
        co_return;
    // From the digits until the answer no second purchase starts.
    m_isPurchasing = true;
    m_buy->setBusy(true);
    const Finally idle(this, [this] {
        m_isPurchasing = false;
        m_buy->setBusy(false);
    });
    co_await buyPackage(package.id, *digits);
}

} // namespace ondrel
