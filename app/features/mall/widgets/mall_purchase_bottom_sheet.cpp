/*
 * Sells one decoration. `show` opens the sheet, whose button runs `buy`: it asks for the pay
 * password, sends the purchase and, on success, closes the sheet and leads through `showSuccess`
 * to `openOwned`. `m_purchasing` links the steps, since it turns away a second click and also
 * holds the modal open. The sheet or the page beneath may be gone when the answer comes, so what
 * follows the purchase works on copies and guarded pointers.
 */
#include "features/mall/widgets/mall_purchase_bottom_sheet.h"

#include "core/common/error.h"
#include "features/mall/pages/tabs/decoration_kinds.h"
#include "features/mall/services/mall_purchase.h"
#include "features/mall/widgets/mall_prices.h"
#include "services/api/decoration_api_service.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/modal.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"
#include "shared/widgets/money/pay_password_dialog.h"
#include "shared/widgets/toast_util.h"

#include <QPainterPath>

namespace ondrel {

namespace {

using namespace palette::mallPurchaseBottomSheet;

/// The picture at the top of the sheet, with the preview in its middle and the level in its corner.
class PreviewArea : public QWidget {
public:
    explicit PreviewArea(const QString& level, QWidget* preview) : m_level(level)
    {
        setFixedHeight(180);
        Column{Stretch{}, Centered{preview}, Stretch{}}.attachTo(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        QPainterPath clip;
        // The picture is scaled to cover the whole area and may reach past it in one direction, so
        // the rounded clip trims the overflow and shapes the corners. The chip is drawn under the
        // same clip.
        clip.addRoundedRect(rect(), 14, 14);
        painter.setClipPath(clip);
        paintAsset(painter, rect(), "assets/images/me/shangcheng/swiper_bg.png", Qt::KeepAspectRatioByExpanding);
        const TextStyle style{11, colors::white, QFont::Bold};
        // As wide as its text plus 8 on either side; the radius of 11 is half the height, which
        // makes the ends round.
        const QRectF chip(12, 12, textWidth(m_level, style) + 16, 22);
        fillRounded(painter, chip, 11, levelChip.get());
        paintText(painter, chip, m_level, style, Qt::AlignCenter);
    }

private:
    QString m_level;
};

QWidget* detailRow(const QString& label, const QString& value)
{
    return Row{Padding{0, 6}, new Text(label, styles::body.in(colors::secondaryText)), Stretch{},
               new Text(value, styles::body.bold())}
        .toWidget();
}

/// Opens the owned decorations of the kind just bought, in the pane that held the mall on the desktop.
void openOwned(QWidget* context, const Json& decoration)
{
    const Path route = Path("/my_goods_detail").with("title", MallPurchaseBottomSheet::ownedTitleOf(decoration));
    // Off the desktop the route goes to the app's router. On the desktop it goes on the navigator
    // found from `context`, so `context` must sit inside the pane that is to show the page;
    // without a navigator nothing opens.
    if (!ResponsiveUtil::isDesktop()) {
        routerProvider().push(route);
        return;
    }
    if (Navigator* navigator = Navigator::of(context)) {
        Layer* page = pageLayer(getPageForRoute(route));
        page->route = route.toString();
        navigator->push(page);
    }
}

/// Lives with the page that opened the sheet, since the sheet has closed by the time it shows.
Task<> showSuccess(QWidget* context, Json decoration)
{
    auto* dialog = new QWidget;
    const QString title = decoration["title"].text();
    auto* text =
        new Text("您已成功购买【" + (title.isEmpty() ? QString("精美装扮") : title) + "】！\n是否立即前往设置使用？",
                 styles::body.in(colors::secondaryText), centered);
    auto* cancel = new Button("取消", [dialog] { Navigator::close(dialog, false); }, {.kind = ButtonKind::Neutral});
    auto* use = new Button("去使用", [dialog] { Navigator::close(dialog, true); });
    Column{Padding{24, 28, 24, 20},
           Spacing{12},
           Centered{emblem("check", colors::success)},
           Centered{new Text("购买成功！", styles::title)},
           text,
           Gap{8},
           Row{Spacing{12}, Expanded{cancel}, Expanded{use}}}
        .attachTo(dialog);
    const Payload chosen = co_await showModal(context, dialog, {.size = {380, 0}, .dismissible = false});
    // Only "去使用" closes the dialog with true. `decoration` is still there after the wait because
    // the coroutine took it by value; a reference could have outlived its object.
    if (chosen.json().isTrue())
        openOwned(context, decoration);
}

} // namespace

void MallPurchaseBottomSheet::show(QWidget* context, const QString& levelLabel, const Json& decoration,
                                   MallPreview preview, QSizeF previewSize)
{
    // The modal asks `holdsOpen` through a QPointer, so once the sheet is deleted the answer is
    // no, and `m_purchasing` is not read from a dead object.
    auto* sheet = new MallPurchaseBottomSheet(context, levelLabel, decoration, std::move(preview), previewSize);
    // A purchase under way is not cut off: it may have paid already.
    showModal(context, sheet,
              {.placement = Placement::BottomSheet,
               .size = {ResponsiveUtil::desktopBodyWidth, 0},
               .holdsOpen = [sheet = QPointer(sheet)] { return sheet && sheet->m_purchasing; }});
}

QString MallPurchaseBottomSheet::ownedTitleOf(const Json& decoration)
{
    static const QStringList titles{"头像挂件", "聊天背景", "聊天气泡", "个性头像"};
    // Types count from 1 and the list from 0: type 3 gives titles[2], "聊天气泡". The order of the
    // list is therefore fixed by the type numbers. The range is checked on the 64-bit value,
    // before it is narrowed to int.
    const qint64 type = parseInteger(decoration["type"].text("2")).value_or(2);
    return type >= 1 && type <= 4 ? titles[int(type) - 1] : titles[1];
}

MallPurchaseBottomSheet::MallPurchaseBottomSheet(QWidget* context, const QString& levelLabel, Json decoration,
                                                 MallPreview preview, QSizeF previewSize)
    : m_context(context), m_decoration(std::move(decoration))
{
    // The record serves the texts on the sheet. The JSON itself is kept too, since `buy` reads the
    // id from it and the success dialog needs the title and type.
    const DecorationRecord record = DecorationRecord::of(m_decoration);
    m_buy = new Button("立即购买", [this] { buy(); }, {.height = 46, .textSize = 16});
    auto* handle = sized(new Surface({colors::outline, 2}), 36, 4);
    auto* chip = new Surface({readyChip, 10}, Row{Padding{8, 3}, new Text("购买后立即生效", {11, readyChipText})});
    Column{Padding{20, 10, 20, 24},
           Spacing{12},
           Centered{handle},
           new PreviewArea(levelLabel, previewWidget(std::move(preview), previewSize)),
           Row{Expanded{new Text(record.title, styles::title)}, chip},
           new Text("精美装扮，购买后立即生效。", styles::secondary),
           divider(),
           Column{detailRow("金额", mallPrices::withCents(record.price)), detailRow("商品有效期", "永久")},
           Gap{4},
           m_buy}
        .attachTo(this);
}

Task<> MallPurchaseBottomSheet::buy()
{
    // The flag is set before the first `co_await`, so a second call made while the password dialog
    // is open already stops here.
    if (m_purchasing)
        co_return;
    const QString id = m_decoration["id"].text();
    // Checked before anything is marked busy or asked for, so leaving here has nothing to undo.
    if (id.isEmpty()) {
        ToastUtil::show("商品参数错误");
        co_return;
    }
    m_purchasing = true;
    m_buy->setBusy(true);
    // Ends the busy state on each way out below, be it a cancelled password or a settled purchase,
    // so that the button can be used again. It has to live until the end of the coroutine, across
    // both waits.
    const Finally idle(this, [this] {
        m_purchasing = false;
        m_buy->setBusy(false);
    });
    // The amount comes from the same decoration and the same format as the "金额" row, so the
    // password confirms the figure shown on the sheet.
    const std::optional<QString> digits =
        co_await askPayPassword(this, mallPrices::withCents(DecorationRecord::of(m_decoration).price));
    // Without a password nothing has been sent, and the sheet stays as it was.
    if (!digits)
        co_return;
    // Sent, it runs to its end whatever becomes of the sheet: the money is paid, so the outcome is told and the
    // profile reloads. The dialog belongs to the page beneath, while that is still there.
    QPointer<QWidget> sheet = this, context = m_context;
    co_await mallPurchase::settle(
        DecorationApiService::purchaseDecoration(id, *digits),
        {.failed = "购买失败: ", .done = {}, .then = [sheet, context, decoration = m_decoration] {
             // The sheet is closed before the success dialog opens, so the dialog stands over the
             // page. With the page gone too, a toast still tells of the success. The lambda holds
             // no `this`, as it may run after the sheet is deleted.
             if (sheet)
                 Navigator::close(sheet);
             if (context)
                 showSuccess(context, decoration);
             else
                 ToastUtil::show("购买成功！");
         }});
}

} // namespace ondrel
