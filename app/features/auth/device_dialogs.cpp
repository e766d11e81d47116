#include "features/auth/device_dialogs.h"

#include "core/common/message_type.h"
#include "core/network/web_socket_manager.h"
#include "shared/kit/buttons.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/modal.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

struct Choice {
    QString label;
    /// What the server is told; without it the choice only closes the dialog.
    std::function<Task<>()> call;
    QString toast;
};

/// A question that only its buttons close, and those only once the server has taken the answer.
class DeviceDialog : public QWidget {
public:
    DeviceDialog(QWidget* badge, const QString& title, const QString& question, QWidget* details, const Choice& refuse,
                 const Choice& accept)
    {
        const ButtonStyle refusing = refuse.call ? ButtonStyle{.kind = ButtonKind::Tonal, .color = colors::danger}
                                                 : ButtonStyle{.kind = ButtonKind::Neutral};
        m_refuse = new Button(refuse.label, [=, this] { handleAction(refuse); }, refusing);
        m_accept = new Button(accept.label, [=, this] { handleAction(accept); });
        Column{Padding{24},
               Spacing{12},
               Centered{badge},
               new Text(title, styles::title, centered),
               new Text(question, styles::secondary, centered),
               details,
               Gap{2},
               Row{Spacing{12}, Expanded{m_refuse}, Expanded{m_accept}}}
            .attachTo(this);
    }

    void open(QWidget* context) { showModal(context, this, {.size = {320, 0}, .dismissible = false}); }

private:
    Task<> handleAction(Choice choice)
    {
        if (choice.call) {
            setLoading(true);
            const Finally idle(this, [this] { setLoading(false); });
            co_await choice.call();
            ToastUtil::show(choice.toast);
        }
        Navigator::close(this);
    }

    void setLoading(bool loading)
    {
        m_refuse->setEnabled(!loading);
        m_accept->setBusy(loading);
    }

    Button* m_refuse;
    Button* m_accept;
};

} // namespace

void DeviceTrustDialog::show(QWidget* context, const DeviceIdentity& device)
{
    const Choice trust{"信任该设备", [device] { return AuthApiService::trustDevice(device); },
                       "已将当前设备加入受信任列表"};
    (new DeviceDialog(emblem("verified_user", colors::primary), "信任当前设备",
                      "是否将当前设备加入受信任列表？后续在此设备登录时可减少身份验证。", nullptr, {"暂不信任"}, trust))
        ->open(context);
}

void OldDeviceConfirmDialog::show(const Json& request)
{
    QStringList lines;
    for (const auto& [label, key] :
         {std::pair("设备型号：", "deviceBrand"), {"登录 IP：", "loginIp"}, {"请求时间：", "createTime"}})
        if (const QString value = request[key].text(); !value.isEmpty())
            lines.append(label + value.left(80));
    QWidget* details = nullptr;
    if (!lines.isEmpty())
        details = new Surface({colors::field, 10}, Column{Padding{14, 10}, new Text(lines.join('\n'), {13}, wrapped)});

    const QString id = request["riskSessionId"].text();
    const Choice reject{"拒绝", [id] { return AuthApiService::rejectOldDeviceLogin(id); }, "已拒绝本次登录"};
    const Choice confirm{"确认本人操作", [id] { return AuthApiService::confirmOldDeviceLogin(id); }, "已确认允许登录"};
    (new DeviceDialog(emblem("security", colors::warning), "新设备登录提醒",
                      "你的账号正在新设备上登录，是否确认是本人操作？", details, reject, confirm))
        ->open(nullptr);
}

void OldDeviceConfirmDialog::watchRequests(const QObject* owner)
{
    WebSocketManager::instance().messageStream().listen(owner, [](const Json& frame) {
        const Json data = frame["data"];
        const Json type = frame["eventType"].orElse(data["eventType"]).orElse(data["payload"]["eventType"]);
        if (commandOf(frame) != SocketCommand::NewDeviceRequest &&
            MessageType(type.integer()) != MessageType::NewDeviceRequest)
            return;
        for (const Json& fields : {frame["payload"], data["payload"], data, frame}) {
            if (!fields.isObject())
                continue;
            if (!fields["riskSessionId"].text().isEmpty())
                show(fields);
            return;
        }
    });
}

} // namespace ondrel
