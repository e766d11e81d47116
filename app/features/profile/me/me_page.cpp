#include "features/profile/me/me_page.h"

#include "core/common/path.h"
#include "core/network/app_env.h"
#include "features/profile/me/me_profile_header.h"
#include "services/account/account_bound.h"
#include "services/account/account_providers.h"
#include "services/images/image_url.h"
#include "services/images/user_avatar_frame_helper.h"
#include "services/money/wallet_notifier.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/providers/shell_providers.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/image_painter.h"
#include "shared/widgets/setting_list_tile.h"
#include "shared/widgets/toast_util.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>

namespace ondrel {

namespace {

constexpr int meTab = 3;
constexpr int backdropHeight = 180;
constexpr char icons[] = "assets/images/me/";

QString meAsset(const char* name)
{
    return QString(icons) + name + ".png";
}

/// A banner: its picture stretched behind its words and its mark.
class MeBanner : public Pressable {
public:
    MeBanner(const char* name, const QString& title, const QString& line, ThemeColor ink, Action onTap)
        : Pressable(title, std::move(onTap), 14), m_picture(meAsset(name))
    {
        setFixedHeight(72);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        auto* heading = new Text(title, styles::subtitle.in(ink));
        auto* words = new Text(line, styles::caption.in(ink.faded(0.85)));
        // In the narrow desktop column the line gives way, rather than the banner growing.
        for (Text* text : {heading, words})
            text->setMinimumWidth(1);
        auto* column = Column{Spacing{4}, heading, words}.toWidget();
        column->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The mark lies under the text, which at a large size needs the banner's whole width.
        m_mark = new AssetImage(meAsset((QByteArray(name) + "_mark").constData()), {40, 36});
        m_mark->setParent(this);
        m_mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        Row{Padding{14, 0, 10, 0}, Expanded{column}}.attachTo(this);
        column->raise();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        QPainterPath shape;
        shape.addRoundedRect(rect(), radius(), radius());
        {
            const PainterSaver saver(painter);
            painter.setClipPath(shape);
            paintAsset(painter, rect(), m_picture, Qt::IgnoreAspectRatio);
        }
        paintShade(painter, rect());
        paintFocusRing(painter, rect());
    }

    void resizeEvent(QResizeEvent* event) override
    {
        Pressable::resizeEvent(event);
        m_mark->move(width() - 10 - m_mark->width(), (height() - m_mark->height()) / 2);
    }

private:
    QString m_picture;
    QWidget* m_mark;
};

} // namespace

/// The picture behind the column, which moves up with the content by being painted again, not by moving a widget.
class MeBackdrop : public QWidget {
public:
    explicit MeBackdrop(MePage* page) : m_page(page) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QString& source = m_page->m_background;
        if (source.isEmpty())
            return;
        SmoothPainter painter(this);
        painter.setOpacity(0.85);
        const int offset = m_page->m_scrollBar ? m_page->m_scrollBar->value() : 0;
        const QRectF area(0, -offset, width(), backdropHeight);
        if (area.bottom() <= 0)
            return;
        // A network picture goes through the image-URL rule; anything else is an asset.
        const QString wanted = source.startsWith(u"http") ? optimizeOssImageUrl(source, area.width()) : source;
        m_picture.paint(painter, area, {.source = wanted, .animate = false}, this);
    }

private:
    MePage* m_page;
    HeldImage m_picture;
};

MePage::MePage()
    : AppScaffold({.backgroundColor = colors::page,
                   .showTopBackground = true,
                   .topBackgroundHeightFactor = 0.22,
                   .constrainOnDesktop = false})
{
    desktopLayoutProvider().watch(this, [this](bool desktop) {
        setBody(buildColumn(desktop));
        showProfile();
        showBalance();
        showReviewMode();
    });
    ownProfileProvider().listen(this, [this] { showProfile(); });
    currentUserProvider().listen(this, [this] {
        showProfile();
        requestBalanceOnce();
    });
    // The balance starts again from 0 for every account, also for the same one signed in again, and masked: the
    // next user never sees it because the last one chose to.
    accountChanged().listen(this, [this] {
        m_balanceRequestedFor.clear();
        m_balanceVisible = false;
        showBalance();
        requestBalanceOnce();
    });
    UserAvatarFrameHelper::addListener(this, [this] { showProfile(); });
    Theme::revision().listen(this, [this] { showProfile(); });
    walletProvider().listen(this, [this] { showBalance(); });
    isLaunchProvider().listen(this, [this] { showReviewMode(); });
    patchReadyProvider().watch(this, [this](bool ready) { m_newVersion->setVisible(ready); });
    currentTabProvider().watch(this, [this] { requestBalanceOnce(); });
}

QWidget* MePage::buildColumn(bool desktop)
{
    m_header = new MeProfileHeader([this] { open("/user_profile?isSelf=true"); }, [this] { open("/edit_profile"); });
    QWidget* content = Column{Padding{16, 0, 16, 24},
                              Spacing{12},
                              buildTitleRow(),
                              Gap{18},
                              m_header,
                              m_banners = buildBanners(),
                              m_wallet = buildWallet(),
                              buildMenu(desktop),
                              Stretch{}}
                           .toWidget();
    auto* scroll = new ScrollView(content);
    m_scrollBar = scroll->verticalScrollBar();
    m_backdrop = new MeBackdrop(this);
    Column{scroll}.attachTo(m_backdrop);
    connect(m_scrollBar, &QScrollBar::valueChanged, m_backdrop,
            [backdrop = m_backdrop] { backdrop->update(0, 0, backdrop->width(), backdropHeight); });
    return m_backdrop;
}

QWidget* MePage::buildTitleRow()
{
    auto* home =
        new IconButton(meAsset("home"), "我的主页", [this] { open("/user_profile?isSelf=true"); }, 22, colors::text);
    auto* code = new IconButton(meAsset("code"), "我的二维码", [this] { open("/my_qr_code"); }, 22, colors::text);
    return Row{Padding{0, 14, 0, 0},
               Spacing{6},
               sized(new Icon(meAsset("wode_text"), 22, colors::text), 44, 22),
               new AssetImage("assets/images/default/signal_icon.png", {13, 13}),
               Stretch{},
               sized(home, 34, 34),
               sized(code, 34, 34)}
        .toWidget();
}

QWidget* MePage::buildBanners()
{
    auto* mall = new MeBanner("ondrel_shangcheng", "翎商城", "好物精选", colors::white, [this] { open("/mall"); });
    auto* vip = new MeBanner("huiyuan_zhongxin", "会员中心", "尊享特权", palette::mePage::vipGold,
                             [this] { open("/vip_center"); });
    return Row{Spacing{12}, Expanded{mall}, Expanded{vip}}.toWidget();
}

QWidget* MePage::buildWallet()
{
    m_eye = new IconButton(
        "visibility_off", "显示余额",
        [this] {
            m_balanceVisible = !m_balanceVisible;
            showBalance();
        },
        18, colors::secondaryText);
    m_balance = new Text({}, styles::label.bold());
    QWidget* trailing =
        Row{Spacing{6}, sized(m_eye, 28, 28), m_balance, new Icon("chevron_right", 18, colors::hint)}.toWidget();
    auto* wallet = new SettingListTile("我的钱包", [this] { open("/recharge"); },
                                       {.iconPath = meAsset("qinbao_icon"), .trailing = trailing});
    return new SettingGroupCard({wallet}, {0, 0});
}

QWidget* MePage::buildMenu(bool desktop)
{
    const auto row = [this](const QString& title, const char* name, const QString& route,
                            QWidget* trailing = nullptr) -> QWidget* {
        return new SettingListTile(title, [this, route] { open(route); },
                                   {.iconPath = meAsset(name), .trailing = trailing});
    };
    auto* pill = new Surface({palette::mePage::newVersionPill, 9},
                             Row{Padding{8, 2}, new Text("新版本", styles::caption.in(colors::white))});
    m_newVersion = pill;
    pill->setVisible(patchReadyProvider().get());
    QWidget* aboutTrailing = Row{Spacing{6}, pill, new Icon("chevron_right", 18, colors::hint)}.toWidget();
    auto* share = desktop
                      ? nullptr
                      : new SettingListTile("分享APP", [this] { shareApp(); }, {.iconPath = meAsset("app_fenxiang")});
    QWidget* first = new SettingGroupCard(
        {row("我的收藏", "wode_shoucang", "/favorites"), row("关于我们", "guanyuwomen", "/about_us", aboutTrailing),
         row("我的投诉", "fankui_yijian", "/complaint_history"), row("官方客服", "guanfang_kefu", "/chat?id=1"),
         desktop ? nullptr : row("APP下载", "xiazai_app", "/app_download")},
        {0, 0});
    QWidget* second = new SettingGroupCard(
        {share, row("账号安全", "zhanghao_anquan", "/account_security"), row("设置", "shezhi", "/settings")}, {0, 0});
    return Column{Spacing{12}, first, second}.toWidget();
}

void MePage::open(const QString& route)
{
    const MeMenuStep step = meMenuStepOf(route, ResponsiveUtil::isDesktop(), currentUserId());
    switch (step.kind) {
    case MeMenuStep::Kind::OpenChat:
        currentTabProvider().set(0);
        selectedSessionIdProvider().set(step.target);
        break;
    case MeMenuStep::Kind::Select: selectedMeMenuRouteProvider().set(step.target); break;
    case MeMenuStep::Kind::Push: routerProvider().push(Path::parse(step.target)); break;
    }
}

void MePage::showProfile()
{
    const std::optional<UserEntity>& user = currentUserProvider().get();
    const QString frame = user ? UserAvatarFrameHelper::getAccessory(user->userId) : QString();
    const OwnProfile profile = meProfileOf(ownProfileProvider().get(), user, frame).value_or(OwnProfile());
    m_header->setProfile(profile);
    const QString background = meBackgroundOf(profile.background, Theme::isDark());
    if (background != m_background) {
        m_background = background;
        if (m_backdrop)
            m_backdrop->update();
    }
}

void MePage::showBalance()
{
    m_balance->setText(balanceText(walletProvider()->balance, m_balanceVisible));
    m_eye->setIcon(m_balanceVisible ? "visibility" : "visibility_off", colors::secondaryText);
    m_eye->setLabel(m_balanceVisible ? "隐藏余额" : "显示余额");
}

void MePage::showReviewMode()
{
    const bool shown = isLaunchProvider().get() == 0;
    m_banners->setVisible(shown);
    m_wallet->setVisible(shown);
}

void MePage::requestBalanceOnce()
{
    const QString account = currentUserId();
    if (currentTabProvider().get() != meTab || account.isEmpty() || account == m_balanceRequestedFor)
        return;
    m_balanceRequestedFor = account;
    // After this turn of the event loop, and only if the tab is still in sight by then.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            WalletNotifier::instance().fetchAccountBalance();
    });
}

void MePage::shareApp()
{
    const QString text = shareTextOf(AppEnv::downloadPageUrl());
    if (text.isEmpty()) {
        ToastUtil::show("暂未提供下载地址");
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    ToastUtil::show("已复制分享链接，请发送给分享对象");
}

} // namespace ondrel
