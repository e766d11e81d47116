#include "features/red_packet/send/send_red_packet_page.h"

#include "services/account/account_providers.h"
#include "services/money/money_amount.h"
#include "services/money/red_packet_api_service.h"
#include "services/money/red_packet_sender.h"
#include "services/money/wallet_notifier.h"
#include "shared/kit/fields.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/tabs.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"
#include "shared/utils/decimal_text_input_formatter.h"
#include "shared/utils/image_picker_util.h"
#include "shared/widgets/images/ondrel_cached_image.h"
#include "shared/widgets/money/pay_password_dialog.h"
#include "shared/widgets/toast_util.h"

#include <QLineEdit>
#include <QUuid>

namespace ondrel {

namespace {

using palette::sendRedPacketPage::red;

constexpr int rowHeight = 56;

/// A right-aligned field without a frame, for a row that draws its own.
TextField* rowField(const QString& hint, FieldOptions options)
{
    options.fill = colors::none;
    options.height = rowHeight;
    options.style = styles::label;
    auto* field = new TextField(hint, options);
    field->editor()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

/// A card of one line: a label, the field and its unit.
QWidget* fieldRow(QWidget* label, TextField* field, const QString& unit)
{
    return new Surface(cardStyle,
                       Row{Padding{16, 0}, Spacing{8}, label, Expanded{field}, new Text(unit, styles::label)});
}

} // namespace

SendRedPacketPage::SendRedPacketPage(MoneyChat chat)
    : m_chat(std::move(chat)),
      m_form(m_chat.isGroup),
      m_amountLabel(new Text({}, styles::label)),
      m_amount(rowField("0.00", {.maxLength = 12})),
      m_hint(new Text({}, styles::caption, wrapped)),
      m_remark(new TextField(defaultGreeting(),
                             {.maxCharacters = 64, .height = rowHeight, .style = styles::label, .fill = colors::none})),
      m_coverThumb(new OndrelCachedImage({}, {.width = 32, .height = 32, .borderRadius = 4})),
      m_coverState(new Text("添加封面", styles::body.in(colors::secondaryText))),
      m_total(new Text({}, TextStyle{40, colors::text, QFont::Bold}, {1, Qt::AlignHCenter})),
      m_send(new Button("发红包", [this] { send(); },
                        {.kind = ButtonKind::Filled, .height = 48, .textSize = 16, .color = red, .radius = 12}))
{
    setAppBar(new CustomAppBar(m_chat.isGroup ? "发群红包" : "发红包"));

    m_amount->editor()->setValidator(new DecimalTextInputFormatter(m_amount->editor()));
    m_amount->changed.listen(this, [this](const QString& text) {
        m_form.amount = text;
        present();
    });
    m_remark->setText(m_form.remark);
    m_remark->changed.listen(this, [this](const QString& text) { m_form.remark = text; });

    Column form{Padding{16, 12, 16, 24}, Spacing{12}};
    if (m_chat.isGroup) {
        // Lucky on the left, normal on the right.
        m_kinds = new Tabs({"拼手气红包", "普通红包"}, Tabs::Look::Segmented, 14, red);
        m_kinds->current.listen(this, [this](int index) {
            m_form.kind = index == 0 ? RedPacketForm::lucky : RedPacketForm::normal;
            present();
        });
        m_count = rowField("填写个数", {.maxLength = 6, .digitsOnly = true});
        m_count->setText(RedPacketForm::initialCount(m_chat.groupMemberCount));
        m_form.countText = m_count->text();
        m_count->changed.listen(this, [this](const QString& text) {
            m_form.countText = text;
            present();
        });
        form.add(m_kinds);
        form.add(fieldRow(new Text("红包个数", styles::label), m_count, "个"));
    }
    form.add(Column{Spacing{6}, fieldRow(m_amountLabel, m_amount, "元"), Row{Padding{4, 0}, Expanded{m_hint}}});
    form.add(new Surface(cardStyle, Row{Padding{16, 0}, Expanded{m_remark}}));
    form.add(coverRow());
    form.add(Gap{12});
    form.add(m_total);
    form.add(Gap{8});
    form.add(m_send);
    form.add(new Text("未领取的红包将于24小时后退回至您的零钱", styles::caption, centered));
    form.add(Stretch{});
    setBody(new ScrollView(form));

    present();
    start();
}

QWidget* SendRedPacketPage::coverRow()
{
    m_coverThumb->setFixedSize(32, 32);
    m_coverThumb->hide();
    auto* row = new Pressable(
        "红包封面", [this] { pickCover(); },
        Row{Padding{16, 0}, Spacing{8}, new Text("红包封面", styles::label), Stretch{}, m_coverThumb, m_coverState,
            new Icon("chevron_right", 20, colors::hint)},
        14);
    row->setFixedHeight(rowHeight);
    return new Surface(cardStyle, Row{row});
}

Task<> SendRedPacketPage::start()
{
    WalletNotifier::instance().fetchAccountBalance();
    const RedPacketConfig config = co_await RedPacketApiService::getConfig();
    m_form.maxShareAmount = config.maxShareAmount;
    present();
}

void SendRedPacketPage::present()
{
    m_amountLabel->setText(m_form.amountLabel());
    m_hint->setText(m_form.hintLine());
    m_total->setText("¥" + m_form.totalText());
}

void SendRedPacketPage::presentSending()
{
    m_send->setBusy(m_sending);
}

Task<> SendRedPacketPage::pickCover()
{
    const std::optional<QString> path = co_await ImagePickerUtil::pickImageFromGallery();
    if (!path)
        co_return;
    // The newest pick is the cover.
    co_await m_upload.restart();
    ToastUtil::show("正在上传封面...");
    try {
        const std::optional<RedPacketCover> cover = co_await RedPacketApiService::uploadCover(*path);
        if (!cover)
            co_return;
        m_coverId = cover->id;
        m_coverThumb->setSource(cover->url);
        m_coverThumb->show();
        m_coverState->setText("已设置");
        ToastUtil::show("封面上传成功");
    } catch (const std::exception& error) {
        ToastUtil::show("封面上传失败: " + errorText(error));
    }
}

Task<> SendRedPacketPage::send()
{
    if (m_sending)
        co_return;
    if (const auto refusal = m_form.refusal(MoneyAmount::centsOfBalance(walletProvider()->balance)))
        co_return ToastUtil::show(*refusal);
    const QString total = m_form.totalText();
    const std::optional<QString> password = co_await PayPasswordDialog::show(this, "¥" + total);
    if (!password || password->size() != 6)
        co_return;
    m_sending = true;
    presentSending();
    const Finally idle(this, [this] {
        m_sending = false;
        presentSending();
    });
    RedPacketSend payment{.param = m_form.param(m_chat.targetId),
                          .ownerId = currentUserId(),
                          .sessionId = m_chat.sessionId,
                          .isGroup = m_chat.isGroup};
    payment.param.requestId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    payment.param.payPassword = *password;
    payment.param.coverId = m_coverId;
    try {
        if (co_await RedPacketSender::instance().send(std::move(payment)))
            ResponsiveUtil::pop(this);
    } catch (const std::exception&) {
        // Told by the sender.
    }
}

} // namespace ondrel
