/*
 * Shows one premium number on a gold card above its rules and sells it. The card and the round
 * tick are painted by hand, the button lays gold under an ordinary plain button, and the agreement
 * row holds the consent flag that the purchase reads. A tap on the button starts the `buy`
 * coroutine, which checks for a running purchase, then for consent, then asks for the pay password
 * and passes the request to `mallPurchase::settle`; a true result pops the page. The busy flag and
 * the button's busy state are set and cleared together.
 */
#include "features/mall/pages/premium_number_detail_page.h"

#include "features/mall/services/mall_purchase.h"
#include "features/mall/widgets/mall_prices.h"
#include "features/mall/widgets/number_grid.h"
#include "services/api/premium_number_api_service.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"
#include "shared/widgets/money/pay_password_dialog.h"
#include "shared/widgets/toast_util.h"

#include <QPainterPath>

using namespace std::chrono_literals;

namespace ondrel {

namespace ink = palette::premiumNumberDetailPage;

namespace {

// The numbering is part of the texts, so a rule that is added or moved must be renumbered by hand.
const QStringList rules{
    "1.购买靓号后，将替换当前ID，展示最新靓号为ID。好友将通过新的靓号查找添加你为好友；",
    "2、一个用户重复购买多个靓号，仅生成并展示最新一个靓号，其他靓号自动失效并被回收；",
    "3、靓号使用期限为永久；",
    "4、如账号被封禁，注销等行为，靓号将会被回收；",
    "5、靓号下单后将无法转让、退款。",
};

// Brand and number carry no colour, since `paintGilded` takes only the font from a style and
// colours the text with its gradient.
constexpr TextStyle brandStyle{24, colors::none, QFont::Black, 1};
constexpr TextStyle numberStyle{36, colors::none, QFont::Bold, 2};
constexpr TextStyle priceStyle{15, ink::priceInk, QFont::Bold};

/// Text filled with a vertical gradient.
void paintGilded(QPainter& painter, const QRectF& area, const QString& text, const TextStyle& style, ThemeColor top,
                 ThemeColor bottom)
{
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    const PainterSaver saver(painter);
    painter.setFont(style.font());
    // Qt draws text with the pen, so the gradient has to travel in the pen's brush; the painter's
    // own brush would leave the glyphs untouched.
    painter.setPen(QPen(QBrush(gradient), 1));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
}

/// The gold card with the number and its exact price.
class NumberCard : public QWidget, public PaintedParts {
public:
    // Both texts are settled here, the price already formatted, so that painting and
    // `paintedParts` give the same strings.
    NumberCard(QString number, double price) : m_number(std::move(number)), m_price("价格: " + mallPrices::exact(price))
    {
        setFixedHeight(180);
    }

    QList<PaintedPart> paintedParts() const override
    {
        // Uses the same area functions as the painting, so the reported rectangles follow the
        // drawn text when the layout changes.
        return {
            {"Ondrel靓号", brandArea().toRect()}, {m_number, numberArea().toRect()}, {m_price, priceArea().toRect()}};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        const QRectF area = rect();
        QLinearGradient ground(area.topLeft(), area.bottomRight());
        ground.setColorAt(0, ink::cardFrom);
        ground.setColorAt(1, ink::cardTo);
        fillRounded(painter, area, 16, QBrush(ground));
        {
            // The picture is expanded to cover the card and would fill the round corners without
            // this clip. The saver lifts the clip again before the texts are drawn.
            const PainterSaver saver(painter);
            QPainterPath rounded;
            rounded.addRoundedRect(area, 16, 16);
            painter.setClipPath(rounded);
            paintAsset(painter, area, "assets/images/me/shangcheng/taj_gard.png", Qt::KeepAspectRatioByExpanding);
        }
        paintGilded(painter, brandArea(), "Ondrel靓号", brandStyle, ink::titleTop, ink::titleBottom);
        paintGilded(painter, numberArea(), m_number, numberStyle, ink::numberTop, ink::numberBottom);
        paintText(painter, priceArea(), m_price, priceStyle);
    }

private:
    double contentTop() const
    {
        // The 12 is the sum of the gaps used below, 4 under the brand and 8 under the number;
        // change them together or the block leaves the middle. With line heights adding up to 108,
        // the top is (180 - 108 - 12) / 2 = 30.
        return (height() - lineHeight(brandStyle) - lineHeight(numberStyle) - lineHeight(priceStyle) - 12) / 2.0;
    }
    QRectF brandArea() const { return {24, contentTop(), width() - 48.0, double(lineHeight(brandStyle))}; }
    QRectF numberArea() const
    {
        return {24, brandArea().bottom() + 4, width() - 48.0, double(lineHeight(numberStyle))};
    }
    QRectF priceArea() const { return {24, numberArea().bottom() + 8, width() - 48.0, double(lineHeight(priceStyle))}; }

    QString m_number;
    QString m_price;
};

/// The round tick of the rules, gold when ticked.
class GoldTick : public QWidget {
public:
    GoldTick() { setFixedSize(18, 18); }

    // The bool becomes the tween's target, 1 or 0, which `paintEvent` uses directly as an opacity.
    void setTicked(bool ticked) { m_tick.animateTo(ticked); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
        strokeRounded(painter, area, 9, colors::hint.get(), 1.5);
        // The outline above stays at full strength; the gold and the tick mark fade with the
        // tween, so an unticked box is the bare ring.
        painter.setOpacity(m_tick.value());
        fillRounded(painter, area, 9, QBrush(plazaGold(area)));
        QPen pen(palette::numberGrid::brownInk.get(), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawPolyline(QPolygonF({{area.left() + 4, area.center().y()},
                                        {area.center().x() - 1, area.bottom() - 4.5},
                                        {area.right() - 3.5, area.top() + 5}}));
    }

private:
    Tween m_tick{this};
};

/// Gold behind the label of a plain button, which keeps its busy spinner.
class GoldButton : public Button {
public:
    GoldButton(const QString& label, Action onTap)
        : Button(label, std::move(onTap),
                 {.kind = ButtonKind::Plain, .height = 56, .textSize = 16, .color = palette::numberGrid::brownInk})
    {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // The inner block ends this painter before the base class paints: a widget takes one
            // active painter at a time, and the label has to land on top of the gold.
            SmoothPainter painter(this);
            // The larger inset at the bottom leaves room for the shadow, which is shifted 3 down.
            // At a height of 56 the pill is 48 tall, with a radius of 24.
            const QRectF pill = QRectF(rect()).adjusted(2, 2, -2, -6);
            paintShadow(painter, pill.translated(0, 3), pill.height() / 2, 8, ink::shadow);
            fillRounded(painter, pill, pill.height() / 2, QBrush(plazaGold(pill)));
        }
        Button::paintEvent(event);
    }
};

} // namespace

/// "我已阅读并同意《靓号规则》": the row toggles the tick, and the link opens the rules.
class NumberAgreement : public Pressable {
public:
    // The base gets an empty action at first; the toggle is set in the body, where the members it
    // uses already exist.
    NumberAgreement() : Pressable("我已阅读并同意《靓号规则》", {}, 8)
    {
        auto* link = linkButton(
            "《靓号规则》",
            [this] {
                ResponsiveUtil::push(this,
                                     Path("/agreement").with("title", "靓号规则").with("key", "BEAUTIFU_MARK_RULE"));
            },
            13, ink::link);
        setOnTap([this] {
            m_agreed = !m_agreed;
            m_tick->setTicked(m_agreed);
        });
        Row{Padding{8, 6},
            Spacing{6},
            Stretch{},
            m_tick,
            new Text("我已阅读并同意", TextStyle{13, colors::secondaryText}),
            link,
            Stretch{}}
            .attachTo(this);
    }

    bool agreed() const { return m_agreed; }

private:
    GoldTick* m_tick = new GoldTick;
    bool m_agreed = false;
};

PremiumNumberDetailPage::PremiumNumberDetailPage(QString number, double price, QString id, int beType)
    : m_number(std::move(number)),
      m_price(price),
      m_id(std::move(id)),
      m_beType(beType),
      m_agreement(new NumberAgreement),
      m_buy(new GoldButton("立即购买", [this] { buy(); }))
{
    auto* bar = new CustomAppBar("Ondrel靓号详情");
    bar->setOnBack([this] { ResponsiveUtil::pop(this); });
    setAppBar(bar);

    Column rulesColumn{Padding{4, 8}, Spacing{10}};
    for (const QString& rule : rules)
        rulesColumn.add(new Text(rule, styles::secondary, {.maxLines = 0, .lineHeight = 1.5}));
    // The card and the rules scroll together, while the agreement and the button sit in a second
    // column below the scroll view and stay in sight.
    setBody(Column{Expanded{new ScrollView(Column{Padding{16, 8, 16, 16}, Spacing{20},
                                                  new NumberCard(m_number, m_price), rulesColumn, Stretch{}})},
                   Column{Padding{16, 4, 16, 16}, Spacing{6}, m_agreement, m_buy}});
}

Task<> PremiumNumberDetailPage::buy()
{
    // Nothing is awaited between this test and the setting of the flag, so a second tap cannot
    // slip in between.
    if (m_purchasing)
        co_return;
    // Consent is checked before the page turns busy, so a refusal leaves nothing to undo.
    if (!m_agreement->agreed())
        co_return ToastUtil::show("请先勾选并同意《靓号规则》");
    m_purchasing = true;
    m_buy->setBusy(true);
    // Covers the ways out below, a cancelled password as well as a finished purchase, so none of
    // them has to reset the flag and the button itself.
    const Finally idle(this, [this] {
        m_purchasing = false;
        m_buy->setBusy(false);
    });
    // The dialog gets the same formatted price as the card. An empty answer ends the purchase
    // quietly, before a request is made.
    const std::optional<QString> digits = co_await askPayPassword(this, mallPrices::exact(m_price));
    if (!digits)
        co_return;
    // Once sent it runs to its end, page or not: the money is paid, so the toast tells so and the profile reloads.
    if (co_await mallPurchase::settle(PremiumNumberApiService::purchaseBeautiful(m_beType, m_id, *digits),
                                      {.failed = "购买靓号失败: ", .done = "支付成功！已为您成功开通靓号 " + m_number}))
        ResponsiveUtil::pop(this);
}

} // namespace ondrel
