/*
 * Collects a payee, an amount and a note and turns them into one payment. Both text fields write
 * into m_form on change, so send() reads the form and not the widgets. In a single chat the
 * constructor fixes the payee; in a group pickMember() sets it and may replace it later. Either
 * way loadPayee() then fills in name, picture and number step by step, and presentPayee() rewrites
 * the labels as these arrive.
 */
#include "features/transfer/send/send_transfer_page.h"

#include "core/common/log.h"
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "features/transfer/send/transfer_member_picker.h"
#include "services/account/account_providers.h"
#include "services/api/premium_number_api_service.h"
#include "services/images/beautiful_mark_resolver.h"
#include "services/money/money_amount.h"
#include "services/money/transfer_sender.h"
#include "services/money/wallet_notifier.h"
#include "shared/kit/fields.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"
#include "shared/utils/decimal_text_input_formatter.h"
#include "shared/widgets/money/pay_password_dialog.h"
#include "shared/widgets/people/user_avatar.h"
#include "shared/widgets/toast_util.h"

#include <QLineEdit>
#include <QUuid>

namespace ondrel {

namespace {

using palette::sendTransferPage::green;

// Reads the number under one of three keys; loadPayee() takes an empty result as no number.
QString markOf(const Json& reply)
{
    return reply.first("beautifulMark", "number", "beautifulNumber").text();
}

} // namespace

// m_chat is declared first and takes over the argument, so the later initialisers must read m_chat
// and not chat. The avatar's radius is half its width in both layouts: 15 of 30 in a group, 30 of
// 60 in a single chat.
SendTransferPage::SendTransferPage(MoneyChat chat)
    : m_chat(std::move(chat)),
      m_form{.isGroup = m_chat.isGroup},
      m_avatar(new AvatarWidget({.name = "好友", .borderRadius = m_chat.isGroup ? 15 : 30}, m_chat.isGroup ? 30 : 60)),
      m_name(new Text({}, m_chat.isGroup ? styles::label : styles::title, {1, Qt::AlignHCenter})),
      m_number(new Text({}, styles::caption, {1, Qt::AlignHCenter})),
      m_amount(new TextField(
          "0.00",
          {.maxLength = 12, .height = 64, .style = TextStyle{36, colors::text, QFont::Bold}, .fill = colors::none})),
      m_note(new TextField("添加转账说明 (选填)", {.maxCharacters = 64, .fill = colors::none})),
      m_send(new Button("转账", [this] { send(); },
                        {.kind = ButtonKind::Filled, .height = 48, .textSize = 16, .color = green, .radius = 12}))
{
    setAppBar(new CustomAppBar(m_chat.isGroup ? "群内转账" : "转账"));
    m_amount->editor()->setValidator(new DecimalTextInputFormatter(m_amount->editor()));
    // The form keeps the raw text; cents are worked out from it only when refusal() or
    // amountText() runs.
    m_amount->changed.listen(this, [this](const QString& text) { m_form.amount = text; });
    m_note->changed.listen(this, [this](const QString& text) { m_form.note = text; });

    auto* amountCard = new Surface(
        cardStyle,
        Column{Padding{20, 18, 20, 8}, Spacing{6}, new Text("转账金额", styles::body),
               Row{Spacing{8}, Aligned{new Text("¥", TextStyle{32, colors::text, QFont::Bold}), Qt::AlignVCenter},
                   Expanded{m_amount}},
               divider(), m_note});
    setBody(new ScrollView(Column{Padding{16, 12, 16, 24}, Spacing{16}, m_chat.isGroup ? payeeRow() : payeeHeader(),
                                  amountCard, Gap{8}, m_send,
                                  new Text("24小时未确认收款将退还给您", styles::caption, centered), Stretch{}}));

    // send() later compares the amount with the balance in walletProvider(), hence the fetch on
    // opening. The constructor goes on without the answer.
    WalletNotifier::instance().fetchAccountBalance();
    // In a group payeeId stays empty until a member is picked, and refusal() turns an empty one
    // away. Here it must be set before loadPayee() starts, which compares its own payee with it.
    if (!m_chat.isGroup) {
        m_form.payeeId = m_chat.targetId;
        m_premiumNumber = BeautifulMarkResolver::peek(m_chat.targetId);
        if (!m_form.payeeId.isEmpty()) {
            m_avatar->setSpec(userAvatarSpec(m_form.payeeId, m_avatar->width() / 2.0));
            loadPayee(m_form.payeeId);
        }
    }
    // Fills the labels also where no loading was started: on a group page, and in a chat without a
    // target id.
    presentPayee();
}

QWidget* SendTransferPage::payeeHeader()
{
    return Column{Padding{0, 16, 0, 8}, Spacing{8}, Centered{m_avatar}, m_name, m_number}.toWidget();
}

// Has to run before the first presentPayee(): in a group that method uses m_pickHint and m_picked,
// which are null until they are made here.
QWidget* SendTransferPage::payeeRow()
{
    m_pickHint = new Text("选择群成员", styles::body.in(green));
    m_picked = Row{Spacing{10}, m_avatar, Column{Spacing{2}, m_name, m_number}}.toWidget();
    m_name->setTextStyle(styles::body);
    auto* row = new Pressable(
        "收款人", [this] { pickMember(); },
        Row{Padding{16, 0, 12, 0}, Spacing{8}, new Text("收款人", styles::label), Stretch{}, m_pickHint, m_picked,
            new Icon("chevron_right", 20, colors::hint)},
        14);
    row->setFixedHeight(64);
    return new Surface(cardStyle, Row{row});
}

// Changes only widgets, so it can follow any change of payee, name or number. A group shows either
// the hint or the picked member and hides the number line when there is no number; a single chat
// keeps that line and shows "ID: --".
void SendTransferPage::presentPayee()
{
    const QString& id = m_form.payeeId;
    if (m_chat.isGroup) {
        m_pickHint->setVisible(id.isEmpty());
        m_picked->setVisible(!id.isEmpty());
        m_name->setText(m_payeeName.value_or("已选成员"));
        m_number->setVisible(!m_premiumNumber.isEmpty());
        m_number->setText("ID: " + m_premiumNumber);
        return;
    }
    m_name->setText(m_payeeName.value_or("好友"));
    m_number->setText("ID: " + (m_premiumNumber.isEmpty() ? QString("--") : m_premiumNumber));
}

void SendTransferPage::takeFriend(const FriendEntity& friendRow)
{
    // A friend row without any name leaves m_payeeName alone, so the name of a picked member is
    // not lost.
    if (const QString name = payeeNameOf(friendRow.remarkNickName, friendRow.showNickName); !name.isEmpty())
        m_payeeName = name;
    AvatarSpec avatar = m_avatar->spec();
    if (avatar.avatarUrl.isEmpty())
        avatar.avatarUrl = friendRow.headImage;
    // The avatar's name follows m_payeeName; while that is unset, the spec keeps the name it has.
    avatar.name = m_payeeName.value_or(avatar.name);
    m_avatar->setSpec(std::move(avatar));
    presentPayee();
}

// Looks for the number in memory, in the friend row, through the resolver's lookup and last at the
// service. payeeId is taken by value: the coroutine can outlive the caller's variable, and a
// reference to m_form.payeeId would make stillPayee true for whichever payee is current.
Task<> SendTransferPage::loadPayee(QString payeeId)
{
    const auto stillPayee = [this, payeeId] { return payeeId == m_form.payeeId; };
    const auto takeNumber = [this](const QString& mark) {
        m_premiumNumber = mark;
        presentPayee();
    };
    const QString owner = currentUserId();
    if (const QString known = BeautifulMarkResolver::peek(payeeId); !known.isEmpty())
        takeNumber(known);
    // A lookup for a payee picked before may still answer: what it learns is remembered, but shown only for its own
    // payee.
    if (!owner.isEmpty()) {
        // The row is read even when the number is known, since it also brings the name and
        // picture. Without a row the later steps still look for the number.
        const auto friendRow = co_await orElse(db().read(store::getFriend, owner, payeeId));
        if (friendRow && stillPayee())
            takeFriend(*friendRow);
        // A mark equal to the payee's id counts as none in this step and the two later ones: for
        // payee 1001 a mark of 1001 is passed over and the search goes on.
        if (const QString mark = friendRow ? friendRow->beautifulMark.value_or(QString()) : QString();
            !mark.isEmpty() && mark != payeeId) {
            BeautifulMarkResolver::remember(payeeId, mark);
            if (stillPayee())
                takeNumber(mark);
        }
    }
    // m_premiumNumber belongs to the current payee, so it says something about this search only
    // while stillPayee holds.
    if (!stillPayee() || !m_premiumNumber.isEmpty())
        co_return;
    if (const QString mark = co_await BeautifulMarkResolver::lookup(owner, payeeId);
        !mark.isEmpty() && mark != payeeId) {
        if (stillPayee())
            takeNumber(mark);
        // A usable answer ends the search even if the payee has changed meanwhile; the service is
        // asked only after an empty one or one that repeats the id.
        co_return;
    }
    // A failure costs only the number on display, because send() does not use it.
    try {
        const std::optional<Json> reply = co_await PremiumNumberApiService::getUserBeautiful(payeeId);
        const QString mark = reply ? markOf(*reply) : QString();
        if (!mark.isEmpty() && mark != payeeId) {
            BeautifulMarkResolver::remember(payeeId, mark);
            if (stillPayee())
                takeNumber(mark);
        }
    } catch (const std::exception& error) {
        debugLog("[SendTransferPage] fetch beautifulMark error: %1", errorText(error));
    }
}

Task<> SendTransferPage::pickMember()
{
    const QString me = currentUserId();
    if (me.isEmpty())
        co_return;
    const std::optional<GroupMemberEntity> member = co_await TransferMemberPicker::show(this, me, m_chat.targetId);
    // Closing the sheet without a choice keeps the payee picked before.
    if (!member)
        co_return;
    // From here on, searches started for the previous member fail their stillPayee check. Nothing
    // is awaited between this line and loadPayee(), so id, name, number and picture change
    // together.
    m_form.payeeId = member->memberUserId;
    m_payeeName = payeeNameOf(member->remarkNickName, member->showNickName);
    // Overwrites the previous member's number even with an empty one. Were the old one kept,
    // loadPayee() would find m_premiumNumber filled and stop before its lookup.
    m_premiumNumber = BeautifulMarkResolver::peek(member->memberUserId);
    AvatarSpec avatar = userAvatarSpec(member->memberUserId, m_avatar->width() / 2.0);
    if (!member->headImage.isEmpty())
        avatar.avatarUrl = member->headImage;
    avatar.name = *m_payeeName;
    m_avatar->setSpec(std::move(avatar));
    presentPayee();
    loadPayee(member->memberUserId);
}

Task<> SendTransferPage::send()
{
    const QString me = currentUserId();
    if (m_sending || me.isEmpty())
        co_return;
    // Checked before the dialog opens, so that no password is asked for a form that would be
    // refused.
    if (const auto refusal = m_form.refusal(me, MoneyAmount::centsOfBalance(walletProvider()->balance)))
        co_return ToastUtil::show(*refusal);
    const std::optional<QString> password = co_await PayPasswordDialog::show(this, "¥" + m_form.amountText());
    // A cancelled dialog, or a password that is not six characters long, ends the attempt without
    // a message and keeps the form.
    if (!password || password->size() != 6)
        co_return;
    m_sending = true;
    m_send->setBusy(true);
    // Frees the flag and the button however the coroutine ends: after a success, a false result or
    // an exception.
    const Finally idle(this, [this] {
        m_sending = false;
        m_send->setBusy(false);
    });
    TransferSend payment{.param = m_form.param(m_chat.targetId),
                         .ownerId = me,
                         .sessionId = m_chat.sessionId,
                         .receiverName = m_payeeName};
    // param() fills in only what the form holds, so the request id and the password are added
    // here, before payment is moved away. Without braces the id has 36 characters.
    payment.param.requestId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    payment.param.payPassword = *password;
    try {
        // Only a true result closes the page; after false or an exception it stays open with the
        // form as it was.
        if (co_await TransferSender::instance().send(std::move(payment)))
            ResponsiveUtil::pop(this);
    } catch (const std::exception&) {
        // Told by the sender.
    }
}

} // namespace ondrel
