/*
 * Shows one pinned message of a group with its sender, date and content. The constructor puts up
 * the loading state and starts `load`, which gets the message, completes the sender from the
 * stored members where needed, fills `m_body` and then reveals it. `contentOf` picks the widget
 * for the message's kind; pictures and videos open a viewer page on tap. The message is loaded
 * once, when the page is built.
 */
#include "features/group/group_top_message_page.h"

#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/group_member_store.h"
#include "features/group/group_top_message_rules.h"
#include "services/account/account_providers.h"
#include "services/groups/group_notices.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/selectable_text.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/images/ondrel_cached_image.h"
#include "shared/widgets/people/avatar_widget.h"
#include "shared/widgets/people/vip_name_text.h"

#include <QLayout>

namespace ondrel {

namespace {

/// A picture that opens `onTap` when clicked.
QWidget* tappable(QWidget* content, const QString& name, Action onTap)
{
    return new Pressable(name, std::move(onTap), Row{content}, 8);
}

} // namespace

GroupTopMessagePage::GroupTopMessagePage(const QString& groupId, const QJsonObject& given)
    : m_groupId(SessionIdUtil::bareGroupId(groupId)), m_status(nullptr), m_body(Column{}.toWidget())
{
    setAppBar(new CustomAppBar("置顶详情"));
    m_status = new StatusView(new ScrollView(m_body));
    setBody(m_status);
    // Comes before `load`, which ends by showing the content; in the other order the loading state
    // could cover a finished page.
    m_status->showLoading();
    load(given);
}

// Takes the object by value, because the coroutine may still need it after the constructor's
// reference has ended.
Task<> GroupTopMessagePage::load(QJsonObject given)
{
    const QJsonObject message = co_await GroupNotices::instance().pinnedMessage(m_groupId, given);
    PinnedSender sender = pinnedSenderOf(message);
    std::optional<GroupMemberEntity> member;
    // The store is read only when the message does not describe its sender fully and both ids
    // needed for the lookup are known. A failed read counts as no member, so the message still
    // appears.
    if (!sender.isComplete() && !sender.userId.isEmpty() && !m_groupId.isEmpty())
        member = co_await orElse(db().read(store::getGroupMember, currentUserId(), m_groupId, sender.userId),
                                 std::optional<GroupMemberEntity>());
    sender.complete(member);

    Column date{Spacing{2},
                new VipNameText({.name = sender.name, .vipLevel = sender.vipLevel, .isLiang = sender.isLiang},
                                styles::label.bold())};
    if (const QString day = pinnedDateText(message); !day.isEmpty())
        date.add(new Text(day, styles::caption));
    auto* avatar = new AvatarWidget(
        {.avatarUrl = sender.avatar, .accessoryUrl = sender.frame, .name = sender.name, .borderRadius = 23}, 46);
    PinnedContent content = pinnedContentOf(message);
    // Text without any words gets a placeholder, so the space below the sender is not blank. Other
    // kinds are left as they are.
    if (content.kind == PinnedContent::Kind::text && content.text.isEmpty())
        content.text = "[置顶消息]";
    // Built after both waits, so the sender's details are final and the body is filled in one go.
    // The stretch keeps short content at the top.
    Column{Padding{16}, Spacing{16}, Row{Spacing{12}, avatar, Expanded{date}}, contentOf(content), Stretch{}}.attachTo(
        m_body);
    m_status->showContent();
}

QWidget* GroupTopMessagePage::contentOf(const PinnedContent& content)
{
    using Kind = PinnedContent::Kind;
    switch (content.kind) {
    case Kind::image: {
        auto* picture = new OndrelCachedImage(
            content.url,
            {.fit = ImageFit::Contain, .borderRadius = 8, .within = QSize(260, 320), .standInSize = {180, 180}});
        // The handler copies the url, since `content` belongs to `load` and is gone by the time of
        // a tap. The viewer takes a list, here with one picture at index 0.
        return Row{tappable(picture, "查看图片",
                            [this, url = content.url] {
                                ResponsiveUtil::push(
                                    this, Path("/photo_viewer"),
                                    QJsonObject{{"urls", QJsonArray{url}}, {"index", 0}, {"canSave", true}});
                            }),
                   Stretch{}}
            .toWidget();
    }
    case Kind::video: {
        // Without a poster a black surface stands in. The cast gives both branches of the
        // conditional one pointer type.
        QWidget* poster = content.poster.isEmpty()
                              ? static_cast<QWidget*>(new Surface({colors::black, 8}))
                              : new OndrelCachedImage(content.poster, {.width = 240, .height = 160, .borderRadius = 8});
        poster->setFixedSize(240, 160);
        Column{Stretch{}, Row{Stretch{}, new Icon("play_circle", 48, colors::white), Stretch{}}, Stretch{}}.attachTo(
            poster);
        return Row{tappable(poster, "播放视频",
                            [this, url = content.url] {
                                // A video without a url still shows its poster, but a tap does
                                // nothing.
                                if (!url.isEmpty())
                                    ResponsiveUtil::push(this, Path("/video_player").with("url", url));
                            }),
                   Stretch{}}
            .toWidget();
    }
    case Kind::sticker:
        return Row{new OndrelCachedImage(content.url, {.width = 120, .height = 120, .fit = ImageFit::Contain}),
                   Stretch{}}
            .toWidget();
    case Kind::file: {
        Column lines{Spacing{4}, new Text(content.name, styles::label, TextOptions{2})};
        // The size line is left out when the size is unknown, so no empty line stands under the
        // name.
        if (!content.size.isEmpty())
            lines.add(new Text(content.size, styles::caption));
        return new Surface(
            cardStyle, Row{Padding{14}, Spacing{12}, new Icon("description", 36, colors::primary), Expanded{lines}});
    }
    // Leaves the switch for the return below, which also gives the function a result after the
    // last case.
    case Kind::text: break;
    }
    return selectableText(content.text, styles::body);
}

} // namespace ondrel
