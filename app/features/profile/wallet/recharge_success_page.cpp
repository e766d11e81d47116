#include "features/profile/wallet/recharge_success_page.h"

#include "shared/kit/layout.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace ondrel {

namespace {

QWidget* detailRow(const QString& label, const QString& value)
{
    return Row{Padding{0, 6}, Spacing{12}, new Text(label, styles::secondary),
               Expanded{new Text(value, styles::body, {1, Qt::AlignRight})}}
        .toWidget();
}

} // namespace

QString RechargeSuccessPage::orderNumber(const QDateTime& now)
{
    QString number = QString::number(now.date().year()) + now.toString("MMddHHmm");
    for (int digit = 0; digit < 9; ++digit)
        number += QChar('0' + QRandomGenerator::global()->bounded(10));
    return number;
}

RechargeSuccessPage::RechargeSuccessPage(double price, qint64 coins, const QString& payMethod)
{
    const QDateTime now = QDateTime::currentDateTime();
    auto* bar = new CustomAppBar("充值");
    bar->setOnBack([this] { ResponsiveUtil::pop(this); });
    bar->addAction(
        new Button("完成", [this] { ResponsiveUtil::pop(this); }, {.kind = ButtonKind::Plain, .height = 36}));
    setAppBar(bar);
    auto* picture = new Icon("assets/images/wallet/recharge_success.svg", 96, colors::none);
    setBody(Column{
        Padding{20, 32, 20, 24},
        Spacing{14},
        Centered{picture},
        new Text("充值成功", styles::title, {1, Qt::AlignHCenter}),
        Centered{Row{Spacing{6}, new Icon("assets/images/wallet/coin.svg", 20, colors::none),
                     new Text(QString::number(coins) + "翎币", styles::subtitle.in(colors::warning))}},
        Gap{8},
        new Surface(cardStyle,
                    Column{Padding{16, 10}, detailRow("充值金额", QString::number(qint64(price)) + "元"),
                           detailRow("充值方式", payMethod), detailRow("充值时间", now.toString("yyyy-MM-dd HH:mm")),
                           detailRow("订单编号", orderNumber(now))}),
        Stretch{},
    });
}

} // namespace ondrel
