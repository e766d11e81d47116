#include "features/auth/form_pieces.h"

#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"

#include <QLayout>

namespace ondrel::auth {

namespace {

constexpr int cardRadius = 20;

TextField* field(const QString& hint, FieldOptions options)
{
    options.height = ResponsiveUtil::isDesktop() ? 48 : 44;
    options.radius = 10;
    return new TextField(hint, std::move(options));
}

Button* agreementLink(const QString& label, const QString& title, const char* key)
{
    return linkButton(
        label, [=] { routerProvider().push(Path("/agreement").with("title", title).with("key", key)); }, 12);
}

void paintGlow(QPainter& painter, const QPointF& center, double radius, QRgb rgb)
{
    QRadialGradient glow(center, radius);
    glow.setStops({{0, ThemeColor(rgb).faded(0.3)}, {1, ThemeColor(rgb).faded(0)}});
    painter.fillRect(centeredIn({center, center}, {2 * radius, 2 * radius}), glow);
}

} // namespace

TextField* phoneField(const QString& hint)
{
    return field(hint, {.icon = "assets/images/auth/phone.png"});
}

TextField* codeField(const QString& hint)
{
    return field(hint, {.icon = "assets/images/auth/safe.png"});
}

TextField* passwordField(const QString& hint, int maxLength)
{
    return field(hint, {.icon = "assets/images/auth/lock.png", .maxLength = maxLength, .password = true});
}

TextField* inviteField()
{
    return field("请输入邀请码（选填）", {.icon = "card_giftcard"});
}

void submitOnEnter(std::initializer_list<TextField*> fields, const Action& submit)
{
    for (TextField* each : fields)
        each->submitted.listen(each, submit);
}

QWidget* brand(bool desktop)
{
    const int side = desktop ? 36 : 80;
    auto* logo = new AssetImage("assets/images/default/logo.png", {side, side});
    auto* name = new Text("Ondrel", styles::headline);
    if (desktop)
        return Row{Spacing{12}, Stretch{}, logo, name, Stretch{}}.toWidget();
    return Column{Spacing{8}, Centered{logo}, Centered{name}}.toWidget();
}

Row tickRow(CheckBox* box, double textSize)
{
    Button* label = linkButton(box->accessibleName(), [box] { box->toggle(); }, textSize, colors::secondaryText);
    label->setFocusPolicy(Qt::NoFocus);
    return Row{box, label};
}

AgreementRow::AgreementRow(bool desktop) : m_desktop(desktop)
{
    Row{Stretch{},
        tickRow(m_box, 12),
        agreementLink(desktop ? "服务协议" : "《用户协议》", desktop ? "服务协议" : "用户协议", "TERMS_OF_SERVICE"),
        new Text(desktop ? "与" : "和", styles::caption),
        agreementLink(desktop ? "隐私政策" : "《隐私政策》", "隐私政策", "PRIVACY_POLICY"),
        Stretch{}}
        .attachTo(this);
}

CardPage::CardPage(QSize cardSize)
{
    m_card->setMaximumSize(cardSize);
    m_card->setMinimumWidth(cardSize.width());
    Column{Padding{0, 12}, Stretch{0}, Expanded{Row{Stretch{}, m_card, Stretch{}}}, Stretch{0}}.attachTo(this);
    Theme::revision().listen(this, [this] { m_backdrop = {}; });
}

void CardPage::paintEvent(QPaintEvent*)
{
    // Kept, because a blinking caret repaints what lies behind it.
    if (m_backdrop.deviceIndependentSize().toSize() != size()) {
        using palette::formPieces::shadow;
        m_backdrop = QPixmap(size() * devicePixelRatio());
        m_backdrop.setDevicePixelRatio(devicePixelRatio());
        m_backdrop.fill(colors::page);
        SmoothPainter painter(&m_backdrop);
        paintGlow(painter, {width() * 0.08, height() * 0.05}, width() * 0.5, palette::formPieces::greenGlow);
        paintGlow(painter, {width() * 0.95, height() * 0.95}, width() * 0.6, palette::formPieces::blueGlow);
        paintShadow(painter, m_card->geometry().translated(0, 10), cardRadius, 44, shadow);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_backdrop);
    fillRounded(painter, m_card->geometry(), cardRadius, colors::pane);
    strokeRounded(painter, m_card->geometry(), cardRadius, colors::divider);
}

void FormPage::setForm(const Column& form, QWidget* footer)
{
    setBody(new ScrollView(Column{Padding{28, 72, 28, 20}, brand(false), Gap{28}, form, Gap{20}, Stretch{}, footer}));
}

QWidget* byLayout(std::function<QWidget*()> desktop, std::function<QWidget*()> narrow)
{
    QWidget* host = Column{}.toWidget();
    struct Pages {
        QWidget* desktop = nullptr;
        QWidget* narrow = nullptr;
    };
    desktopLayoutProvider().watch(host, [=, pages = std::make_shared<Pages>()](bool wide) {
        discard(std::exchange(pages->desktop, nullptr));
        QWidget*& page = wide ? pages->desktop : pages->narrow;
        if (!page) {
            page = wide ? desktop() : narrow();
            host->layout()->addWidget(page);
        }
        if (pages->narrow)
            pages->narrow->setVisible(!wide);
    });
    return host;
}

} // namespace ondrel::auth
