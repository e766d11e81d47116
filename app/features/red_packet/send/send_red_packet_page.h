#pragma once

#include "features/red_packet/send/red_packet_form.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class ImageView;
class Tabs;
class Text;
class TextField;

/// "发红包" or "发群红包": coins from the wallet into a red packet for one chat. It checks the form against the
/// service's limits and the balance, asks for the pay password and hands the payment to `RedPacketSender`, which
/// finishes it also when this page has closed.
class SendRedPacketPage : public AppScaffold {
public:
    explicit SendRedPacketPage(MoneyChat chat);

private:
    Task<> start();
    Task<> pickCover();
    Task<> send();
    void present();
    void presentSending();
    QWidget* coverRow();

    const MoneyChat m_chat;
    RedPacketForm m_form;
    std::optional<QString> m_coverId;
    bool m_sending = false;
    TaskScope m_upload;

    Tabs* m_kinds = nullptr;
    TextField* m_count = nullptr;
    Text* m_amountLabel;
    TextField* m_amount;
    Text* m_hint;
    TextField* m_remark;
    ImageView* m_coverThumb;
    Text* m_coverState;
    Text* m_total;
    Button* m_send;
};

} // namespace ondrel
