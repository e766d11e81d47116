#pragma once

#include "features/transfer/send/transfer_form.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class AvatarWidget;
class Text;
class TextField;

/// "转账" or "群内转账": coins from the wallet to one user, the other one of the chat or a member picked in the group.
/// It checks the form against the balance, asks for the pay password and hands the payment to `TransferSender`,
/// which finishes it also when this page has closed.
class SendTransferPage : public AppScaffold {
public:
    explicit SendTransferPage(MoneyChat chat);

private:
    QWidget* payeeHeader();
    QWidget* payeeRow();
    Task<> loadPayee(QString payeeId);
    Task<> pickMember();
    Task<> send();
    /// The friend's name, and the friend's picture where the memory had none.
    void takeFriend(const FriendEntity& friendRow);
    void presentPayee();

    const MoneyChat m_chat;
    TransferForm m_form;
    std::optional<QString> m_payeeName;
    QString m_premiumNumber;
    bool m_sending = false;

    AvatarWidget* m_avatar;
    Text* m_name;
    Text* m_number;
    Text* m_pickHint = nullptr;
    QWidget* m_picked = nullptr;
    TextField* m_amount;
    TextField* m_note;
    Button* m_send;
};

} // namespace ondrel
