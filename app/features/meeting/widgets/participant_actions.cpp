/*
 * Asks for confirmation or for a name, sends the request and reports the outcome in a toast. Each
 * function is a coroutine that waits first for its dialog and then for the call, and stops in
 * between when the user backs out. The strings are taken by value, because the caller's own may be
 * gone by the time the dialog closes.
 */
#include "features/meeting/widgets/participant_actions.h"

#include "features/meeting/session/livekit_service.h"
#include "services/api/meeting_api_service.h"
#include "shared/kit/fields.h"
#include "shared/kit/text.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/toast_util.h"

#include <QLineEdit>

namespace ondrel {

namespace {

QString quoted(const QString& name)
{
    return '"' + name + '"';
}

} // namespace

Task<> ParticipantActions::showKickConfirmDialog(QWidget* context, QString identity, QString name, QString roomId,
                                                 LiveKitService* service)
{
    const auto confirmed = co_await ModalUtil::showConfirmDialog(
        context, "移出会议", "确定将 " + quoted(name) + " 移出会议吗？", "确定移出", true);
    // Tests for a definite yes, so any other outcome of the dialog sends nothing.
    if (confirmed != true)
        co_return;
    // The service receives the server call as a function and runs it as part of the removal. On
    // false no toast is shown here.
    if (co_await service->kickParticipant(identity, roomId, MeetingApiService::kickParticipant))
        ToastUtil::showIn(context, "已移出会议");
}

Task<> ParticipantActions::showRenameDialog(QWidget* context, QString currentName, QString identity, QString roomId)
{
    auto* dialog = new QWidget;
    // No limit of its own: the current name is offered whole, however long, and the server judges the new one.
    auto* field = new TextField("请输入新昵称");
    field->setText(currentName);
    const Action cancel = [dialog] { Navigator::close(dialog); };
    // A blank name is no name: the dialog stays for another try.
    const Action save = [field] {
        // The trimmed name is the dialog's result: "  Ann " closes it with "Ann".
        if (const QString name = field->text().trimmed(); !name.isEmpty())
            Navigator::close(field, name);
    };
    field->submitted.listen(field, save);
    dialogLayout("修改昵称", field, {cancelButton(cancel), new Button("确定", save)}, cancel).attachTo(dialog);
    field->setFocus();
    // The old name is selected, so typing replaces it.
    field->editor()->selectAll();

    // Cancel closes the dialog without a value; the name is then empty and no request is made.
    const std::optional<QString> name =
        (co_await showModal(context, dialog, ModalUtil::dialogOptions())).json().optText();
    if (!name)
        co_return;
    const bool renamed = co_await MeetingApiService::updateParticipantName(*name, identity, roomId);
    ToastUtil::showIn(context, renamed ? "昵称已修改" : "修改失败，请重试");
}

Task<> ParticipantActions::showSetAdminDialog(QWidget* context, bool makeAdmin, QString identity, QString name,
                                              QString roomId, LiveKitService* service)
{
    const QString message =
        makeAdmin ? "确定将 " + quoted(name) + " 设为管理员吗？" : "确定取消 " + quoted(name) + " 的管理员身份吗？";
    const auto confirmed =
        co_await ModalUtil::showConfirmDialog(context, makeAdmin ? "设置管理员" : "取消管理员", message);
    if (confirmed != true)
        co_return;
    // One call serves both directions, and makeAdmin also picks the wording of the toast.
    if (co_await service->setParticipantRole(makeAdmin, identity, roomId, MeetingApiService::setAdmin))
        ToastUtil::showIn(context, makeAdmin ? "已设为管理员" : "已取消管理员");
}

} // namespace ondrel
