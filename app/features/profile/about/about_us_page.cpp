/*
 * Builds the about page and keeps its version row current. The constructor makes the rows and
 * watches the patch state; each change, like the first showing, runs redraw, which writes the row
 * at once and again after the whitelist has answered. A tap on the row reads the same patch state
 * to choose between the restart dialog and the update check.
 */
#include "features/profile/about/about_us_page.h"

#include "core/network/app_env.h"
#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/providers/shell_providers.h"
#include "shared/theme/palette.h"
#include "shared/update/update_check.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/setting_list_tile.h"

#include <QPainterPath>

namespace ondrel {

namespace {

namespace about = palette::aboutPage;

/// The logo, 80 x 80 with rounded corners, on a white rounded card with a soft shadow, in both themes.
class LogoCard : public QWidget {
public:
    // 80 for the logo plus 8 of border and 14 of room on either side makes 124.
    LogoCard() { setFixedSize(side + 2 * (border + room), side + 2 * (border + room)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        // The card is 96 square and set in by 14, which leaves space for the shadow within the
        // widget.
        const QRectF card(room, room, side + 2 * border, side + 2 * border);
        paintShadow(painter, card.translated(0, 3), 24, 12, about::logoShadow.get());
        fillRounded(painter, card, 24, about::logoCard.get());
        const QRectF logo = card.adjusted(border, border, -border, -border);
        QPainterPath corners;
        corners.addRoundedRect(logo, 18, 18);
        // Set after the shadow and the card are painted, since the clip would cut them off.
        painter.setClipPath(corners);
        paintAsset(painter, logo, "assets/images/default/logo.png");
    }

private:
    static constexpr int side = 80;
    static constexpr int border = 8;
    static constexpr int room = 14;
};

/// The update icon in its light green-to-blue circle.
class UpdateBadge : public QWidget {
public:
    UpdateBadge() { setFixedSize(64, 64); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        // Runs from the top left to the bottom right corner.
        QLinearGradient circle(0, 0, width(), height());
        circle.setColorAt(0, about::badgeFrom.get());
        circle.setColorAt(1, about::badgeTo.get());
        fillRounded(painter, rect(), width(), QBrush(circle));
        paintIcon(painter, centeredIn(rect(), {34, 34}), "system_update", about::badgeIcon.get());
    }
};

QWidget* readyDot()
{
    auto* dot = new Surface({colors::danger, 4});
    dot->setFixedSize(8, 8);
    return dot;
}

} // namespace

// Both widgets are made here because the version row takes them in the body below, and redraw
// changes them later through these members.
AboutUsPage::AboutUsPage() : m_version(new Text({}, styles::secondary)), m_readyDot(readyDot())
{
    auto* bar = new CustomAppBar("关于我们");
    // The first page of the Me tab's panel has nothing below it: closing empties the panel.
    bar->setOnBack([this] { ResponsiveUtil::pop(this); });
    setAppBar(bar);

    // The row's title and the page's are separate, as the privacy row opens a page with a slightly
    // different heading; the key tells the agreement page which text is meant.
    const auto agreement = [this](const QString& title, const QString& pageTitle, const QString& key) {
        return new SettingListTile(title, [this, pageTitle, key] {
            ResponsiveUtil::push(this, Path("/agreement").with("title", pageTitle).with("key", key));
        });
    };
    auto* versionRow = new SettingListTile(
        "检查新版本", [this] { tapVersion(); },
        {.afterTitle = m_readyDot,
         .trailing = Row{Spacing{4}, m_version, new Icon("chevron_right", 18, colors::hint)}.toWidget()});
    auto* rows = new SettingGroupCard({agreement("用户协议", "用户协议", "TERMS_OF_SERVICE"),
                                       agreement("隐私协议", "隐私政策", "PRIVACY_POLICY"), versionRow},
                                      {0, 0}, true, 16);
    setBody(new ScrollView(Column{
        Padding{16, 32, 16, 24},
        Spacing{8},
        Centered{new LogoCard},
        new Text("Ondrel", styles::title, {1, Qt::AlignHCenter}),
        Gap{24},
        rows,
        Stretch{},
    }));
    // The value itself is not used, as redraw reads the provider again.
    patchReadyProvider().watch(this, [this](bool) { redraw(); });
    redraw();
}

Task<> AboutUsPage::redraw()
{
    co_await m_query.restart();
    // Read once for both showings. If it changes during the wait, the watch starts a redraw of its
    // own.
    const bool ready = patchReadyProvider().get();
    m_readyDot->setVisible(ready);
    // Captures `this`, so each call reads `m_info` as it is then. On the first redraw the row
    // shows "v2.0.3" and, once patch 4 is known, "v2.0.3:4"; later redraws begin with the last
    // answer.
    const auto show = [this, ready] {
        m_version->setText(aboutVersionText(AppEnv::getAppVersionForPlatform(), ready, m_info));
        m_version->setTextStyle(styles::secondary.in(ready ? colors::danger : colors::secondaryText));
    };
    show();
    // Never fails: the whitelist answers false on any failure.
    const bool whitelisted = co_await UpdateService::isCurrentUserWhitelisted(this);
    // Stored in the page, so that the next redraw has it before its own query ends.
    m_info = PatchInfo{UpdateService::patchNumber(), whitelisted};
    show();
}

void AboutUsPage::tapVersion()
{
    // Asked at the tap, so a patch that became ready since the page opened leads to the dialog.
    if (patchReadyProvider().get())
        showRestartDialog();
    else
        UpdateService::checkUpdate(this, true);
}

void AboutUsPage::showRestartDialog()
{
    // Made before its content, because the button's action needs the pointer to close it.
    auto* dialog = new QWidget;
    auto* button = new Button("我知道了", [dialog] {
        // The dialog is closed first, then the restart is asked for.
        Navigator::close(dialog);
        UpdateService::restartApp();
    });
    Column{Padding{24, 28, 24, 20},
           Spacing{14},
           Centered{new UpdateBadge},
           new Text("发现新版本", styles::title, centered),
           new Text("新版本已准备就绪！由于系统限制，请您手动彻底划掉关闭 App 并重新打开，即可体验新版本。",
                    styles::body, centered),
           Gap{6},
           button}
        .attachTo(dialog);
    ModalOptions options = ModalUtil::dialogOptions();
    options.size = {310, 0};
    showModal(this, dialog, options);
}

} // namespace ondrel
