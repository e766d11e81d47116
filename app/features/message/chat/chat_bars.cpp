/*
 * Builds the widgets that frame a chat from one shared State<ChatHeader>: the app bar, the muted
 * bar and the two strips. Each builder lays out its widgets and hangs a header.watch callback on
 * one of them, so a later change of the header rewrites texts and colours in place. The app bar is
 * laid out inside a callback that Responsive runs with a desktop flag. Both strips come from
 * stripBar, which learns from a Strip which header field to read and how to word it.
 */
#include "features/message/chat/chat_bars.h"

#include "core/common/message_type.h"
#include "core/people/profile.h"
#include "services/account/vip_status.h"
#include "shared/kit/menu.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/menu.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/people/vip_name_text.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

namespace {

NameSpec nameOf(const ChatHeader& header, const QString& peerId)
{
    if (header.isGroup)
        return {.name = header.chatTitle, .vipLevel = header.groupLevel, .isLiang = header.isGroupLiang};
    return {.name = header.chatTitle,
            .vipLevel = parseVipStatus(QJsonValue(header.vipBadge)),
            .isLiang = header.isLiang,
            .isOfficial = isOfficialAccount(peerId, header.chatTitle)};
}

// Busy is tested before online, so a peer who is both shows as busy. With neither flag and no
// known time, the text is a single space rather than an empty string.
std::pair<QString, ThemeColor> presenceOf(const ChatHeader& header)
{
    if (header.isBusy)
        return {"忙碌", colors::warning};
    if (header.isOnline)
        return {"在线", colors::success};
    return {header.lastOfflineText ? "最后离线时间：" + *header.lastOfflineText : " ", colors::secondaryText};
}

QWidget* callButton(const std::function<void(QString)>& onCall)
{
    // The button is made without an action because the action needs the button itself, to place
    // the menu 6 pixels under its lower edge: a button 36 high opens it at y = 42.
    auto* button = new IconButton("call", "通话", {});
    button->setOnTap([=] {
        showMenu(button, {0, button->height() + 6},
                 {{"语音通话", "call", [=] { onCall("voice"); }}, {"视频通话", "videocam", [=] { onCall("video"); }}});
    });
    return button;
}

// Media kinds show a fixed label, anything else its content. An image from a sender named A reads
// "A: [图片]"; without a nickname the prefix and its colon are dropped.
QString stripText(const Json& item, const QString& kind)
{
    static const QHash<QString, QString> labels{
        {"image", "[图片]"}, {"video", "[视频]"}, {"file", "[文件]"}, {"audio", "[语音]"}, {"voice", "[语音]"}};
    // The content is cut to 300 characters and its line breaks become spaces, as the strip is one
    // line.
    const QString text = labels.value(kind, item["content"].text().left(300)).replace(u'\n', u' ');
    const QString sender = Profile::senderOf(item).nickname;
    return sender.isEmpty() ? text : sender + ": " + text;
}

QString noticeText(const Json& notice)
{
    const QString content = notice["content"].text();
    // A notice may carry its media as a JSON object inside the content. The word test spares most
    // texts a parse, and the parse keeps a plain sentence that merely says "image" as text. If
    // both words occur, image wins by its place in the list.
    for (const char* kind : {"image", "video"})
        if (content.contains(QLatin1String(kind)) && Json::parse(content).isObject())
            return stripText(notice, kind);
    return stripText(notice, notice["type"].text());
}

QString topMessageText(const Json& message)
{
    return stripText(message, normalizeMessageType(message["type"].text(), message["messageType"].integer()));
}

struct Strip {
    const char* label;
    ThemeColor color;
    // Points at the header field to show, so that one function can serve both strips.
    QJsonObject ChatHeader::* item;
    QString (*textOf)(const Json&);
    bool hasChevron;
};

QWidget* stripBar(const Strip& strip, const State<ChatHeader>& header, Action onTap)
{
    auto* text = new Text({}, styles::secondary.in(colors::text));
    auto* label = new Surface({strip.color.faded(0.14), 5},
                              Row{Padding{6, 2}, new Text(strip.label, {11, strip.color, QFont::Bold})});
    auto* row = new Pressable(strip.label, std::move(onTap),
                              Row{Padding{10, 7}, Spacing{8}, Centered{label}, Expanded{text},
                                  strip.hasChevron ? new Icon("chevron_right", 16, colors::hint) : nullptr},
                              10);
    QWidget* bar = Row{Padding{12, 6, 12, 0}, new Surface({colors::field, 10}, Row{row})}.toWidget();
    // The copy capture matters: `strip` refers to a temporary in the caller that is gone once the
    // bar is returned, while this runs again on later header changes.
    const auto show = [=](const ChatHeader& now) {
        text->setText(strip.textOf(now.*strip.item));
        // Showing a widget that has no parent yet would open it as a window.
        if (const bool hidden = (now.*strip.item).isEmpty(); hidden || bar->parentWidget())
            bar->setHidden(hidden);
    };
    header.watch(bar, show);
    return bar;
}

} // namespace

QWidget* chatPageAppBar(const State<ChatHeader>& header, const QString& peerId, const ChatAppBarActions& actions)
{
    // `peerId` and `actions` are copied since the callback outlives this call. The header is held
    // by reference and must outlive the bar.
    const auto build = [&header, peerId, actions](bool desktop) {
        auto* name = new VipNameText({}, styles::subtitle);
        name->paintPageUnder();
        // Stays null for a group; the watch below tests the pointer before it writes a presence.
        auto* presence = header->isGroup ? nullptr : new Text;
        auto* back = desktop ? nullptr : new IconButton("arrow_back_ios_new", "返回", {}, 20, colors::text);
        if (back)
            back->setOnTap([back] { ResponsiveUtil::pop(back); });
        header.watch(name, [=](const ChatHeader& now) {
            name->setSpec(nameOf(now, peerId));
            if (!presence)
                return;
            const auto [text, color] = presenceOf(now);
            presence->setText(text);
            presence->setTextStyle({11, color});
        });
        return Row{Padding{desktop ? 20 : 6, 0, 12, 0},
                   Spacing{6},
                   back,
                   Expanded{Column{Stretch{}, Row{name, Stretch{}}, presence, Stretch{}}},
                   desktop && !header->isGroup ? callButton(actions.onCall) : nullptr,
                   actions.onMore ? new IconButton("more_horiz", "更多", actions.onMore) : nullptr}
            .toWidget();
    };
    // The fixed height covers the divider too, so the row gets what remains of it.
    return sized(Column{Expanded{new Responsive(build)}, divider()}.toWidget(), -1, CustomAppBar::barHeight);
}

// Unlike the strips, this bar does not hide itself when the reason is empty; when to show it is
// left to whoever places it.
QWidget* chatMutedBar(const State<ChatHeader>& header)
{
    auto* text = new Text({}, styles::secondary);
    header.watch(text, [text](const ChatHeader& now) { text->setText(now.mutedReason()); });
    return Column{divider(), Row{Padding{16, 20}, Spacing{6}, Stretch{}, new Icon("lock_outline", 16), text, Stretch{}}}
        .toWidget();
}

QWidget* chatGroupNoticeBar(const State<ChatHeader>& header, Action onTap)
{
    return stripBar({"群公告", colors::warning, &ChatHeader::groupNotice, noticeText, true}, header, std::move(onTap));
}

QWidget* chatTopMessageBar(const State<ChatHeader>& header, Action onTap)
{
    return stripBar({"置顶消息", colors::primary, &ChatHeader::topMessage, topMessageText, false}, header,
                    std::move(onTap));
}

} // namespace ondrel
