/*
 * Asks the user to agree to a forward before the caller sends anything. confirmForward puts the
 * receiver's avatar and name, a short preview and two buttons into one modal, then waits for it to
 * close. previewOf picks the preview from the request's shape and hands a lone message to
 * messagePreview, which chooses by message type; both end in a card row or a text row. The answer
 * travels back as the value the dialog was closed with.
 */
#include "features/message/forward/forward_confirm_dialog.h"

#include "core/people/profile.h"
#include "features/message/forward/forward_execution.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/navigator.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/people/avatar_widget.h"

namespace ondrel {

namespace {

constexpr ThemeColor sendGreen = colors::checked;

Row cardPreview(const AvatarSpec& avatar, const QString& kind, const QString& caption = {})
{
    const Column texts{Spacing{2}, new Text(kind + avatar.name, styles::body.bold()),
                       caption.isEmpty() ? nullptr : new Text(caption, styles::caption)};
    return Row{Spacing{10}, new AvatarWidget(avatar, 38), Expanded{texts}};
}

Row textPreview(const QString& text)
{
    return Row{new Text(text, {13.5, colors::secondaryText}, {.maxLines = 3, .lineHeight = 1.4})};
}

Row messagePreview(const MessageEntity& message)
{
    using enum MessageType;
    // Types whose content would not read well as a line of text. A type that is absent here, plain
    // text included, is previewed with its raw content.
    static constexpr std::pair<MessageType, const char*> labels[] = {
        {Image, "[图片]"}, {File, "[文件]"}, {Voice, "[语音]"}, {Video, "[视频]"}};
    const auto type = MessageType(resolveMessageType(message));
    const Json content = Json::parse(message.content);
    const Profile person = Profile::fromJson(content);
    const QString picture = person.avatar;
    // The type text counts as well as the number, so a row marked "card" is drawn as a group card
    // whatever its numeric type says.
    if (type == GroupCard || message.type == u"card" || message.type == u"group_card")
        return cardPreview({picture, {}, content.first("groupName", "name").text("群聊"), true}, "[群名片] ",
                           "点击查看群聊资料");
    if (type == UserCard || message.type == u"user_card")
        return cardPreview({picture, {}, firstFilled({person.nickname, "用户"})}, "[推荐名片] ");
    const auto* label = std::ranges::find(labels, type, &std::pair<MessageType, const char*>::first);
    return textPreview(label != std::end(labels) ? label->second : message.content);
}

Row previewOf(const ForwardRequest& request)
{
    const qsizetype count = request.messages.size();
    // The order matters: a recommended contact comes before the messages are looked at, and merge
    // comes before the count, so a merged record of one message still reads as a record.
    if (const auto& card = request.card)
        return cardPreview({card->headImage.value_or(QString()), {}, card->nickName.value_or("用户")}, "[推荐名片] ",
                           "个人名片");
    if (request.forwardType == ForwardType::merge)
        return textPreview(QString("[聊天记录] 包含 %1 条消息").arg(count));
    if (count > 1)
        return textPreview(QString("[多条消息] 包含 %1 条消息").arg(count));
    // The count test keeps first() from being called on an empty list.
    return count == 0 ? textPreview(" ") : messagePreview(request.messages.first());
}

} // namespace

Task<bool> confirmForward(QWidget* context, ForwardRequest request, ForwardCandidate receiver)
{
    auto* dialog = new QWidget;
    const Row who{Spacing{12}, new AvatarWidget({receiver.avatar, {}, receiver.name, receiver.isGroup()}, 44),
                  Expanded{new Text(receiver.name, styles::label.bold())}};
    auto* preview = new Surface({colors::field, 10}, Column{Padding{12}, previewOf(request)});
    auto* send = new Button("发送", [dialog] { Navigator::close(dialog, true); },
                            {.kind = ButtonKind::Filled, .color = sendGreen});
    const Row buttons{Spacing{12}, Expanded{cancelButton([dialog] { Navigator::close(dialog); })}, Expanded{send}};
    Column{Padding{20}, Spacing{16}, new Text("发送给：", styles::subtitle), who, preview, buttons}.attachTo(dialog);
    // Cancel closes without a value, which does not read as JSON true, so it counts as a refusal.
    co_return (co_await showModal(context, dialog, ModalUtil::dialogOptions())).json().isTrue();
}

} // namespace ondrel
